/*
 * Loads the chosen table names from a session file, falling back through older key names.
 */
#include "options/UTableItemMapSourceColumnOptions.h"

#include "options/UDelimitedList.h"
#include "platform/UMyIniFile.h"

void TTableItemMapSourceColumnOptions::LoadFromFile(const QString &fileName, const QString &section) {
    const TMyIniFile ini(FullPath(fileName));
    QStringList names = TDelimitedList::Read(ini, section, QStringLiteral("SelectedItems"));
    // An empty list, whether the key is absent or holds no names, moves on to the next older key.
    if (names.isEmpty())
        names = TDelimitedList::Read(ini, section, QStringLiteral("SelectedTables"));
    if (names.isEmpty())
        names = TDelimitedList::Read(ini, section, QStringLiteral("Tables"));
    SetItemsFromNames(names);
}
