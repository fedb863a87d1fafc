#include "options/USourceQueryOptions.h"

#include "platform/UMyIniFile.h"

namespace {
const QString LineBreak = QStringLiteral("\r\n");
const QString StoredLineBreak = QStringLiteral("{<br>}");
} // namespace

void TSourceQueryOptions::SaveToFile(const QString &fileName, const QString &section) {
    TMyIniFile ini(fileName);
    ini.WriteString(section, QStringLiteral("Sql"), QString(FSql).replace(LineBreak, StoredLineBreak));
}

void TSourceQueryOptions::LoadFromFile(const QString &fileName, const QString &section) {
    const TMyIniFile ini(FullPath(fileName));
    FSql = ini.ReadString(section, QStringLiteral("Sql")).replace(StoredLineBreak, LineBreak);
}

bool TSourceQueryOptions::SameAs(const TDataConvertModel &other) const {
    return FSql.trimmed() == CastTo<TSourceQueryOptions>(other).FSql.trimmed();
}
