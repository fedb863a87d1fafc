/*
 * Holds the fixed table of the four session kinds and answers lookups by convert type. It also
 * gives each kind's file dialog filter, default extension handling and recent-file list. The table
 * is built once on first use and returned by reference, so the kind references handed out by Of
 * stay valid for the program's run.
 */
#include "ui/USessionKind.h"

#include "platform/UExceptions.h"
#include "platform/URecentFileList.h"
#include "session/UConvertSessionObjectFactory.h"
#include "session/UTaskSession.h"

#include <QFileInfo>

const std::vector<TSessionKind> &TSessionKind::All() {
    static const std::vector<TSessionKind> kinds = {
        {QStringLiteral("TableToMongoCollection"), QStringLiteral("TableToCollection"),
         QStringLiteral("Convert From Table"), QStringLiteral("Table To Collection Session"),
         QStringLiteral("uld"), QStringLiteral("Convert Table To Collection Session File (*.uld)|*.uld"),
         QStringLiteral("1To1Wizard")},
        {QStringLiteral("QueryToMongoCollection"), QStringLiteral("Query To Collection"),
         QStringLiteral("Convert From Query"), QStringLiteral("Query To Collection Session"),
         QStringLiteral("ulq"), QStringLiteral("Convert Qeury To Collection Session File (*.ulq)|*.ulq"),
         QStringLiteral("1To1Wizard")},
        {QStringLiteral("TableSetToMongoCollectionSet"), QStringLiteral("Tables To Collections"),
         QStringLiteral("Convert All Tables"), QStringLiteral("Tables To Collections Session"),
         QStringLiteral("ula"), QStringLiteral("Convert Tables To Collections Session File (*.ula)|*.ula"),
         QStringLiteral("NToNWizard")},
        {QStringLiteral("TableSetToMongoCollection"), QStringLiteral("Tables To 1 Collection"),
         QStringLiteral("Convert Similar Tables"), QStringLiteral("Similar Tables To 1 Collection Session"),
         QStringLiteral("uls"),
         QStringLiteral("Convert Similar Tables To 1 Collection Session File (*.uls)|*.uls"),
         QStringLiteral("NTo1Wizard")},
    };
    return kinds;
}

const TSessionKind &TSessionKind::Of(const QString &convertType) {
    // A linear search on the exact, case-sensitive convert type, where the first match wins.
    for (const TSessionKind &kind : All())
        if (kind.ConvertType == convertType)
            return kind;
    throw EError(QStringLiteral("Unknown session kind: ") + convertType);
}

QString TSessionKind::DialogFilter() const {
    // Section 0 before the bar. For example, "Convert Table To Collection Session File
    // (*.uld)|*.uld" gives "Convert Table To Collection Session File (*.uld)".
    return Filter.section(QLatin1Char('|'), 0, 0);
}

QString TSessionKind::WithDefaultExt(const QString &fileName) const {
    // An empty name, or one that already has any suffix, comes back unchanged. For the table kind,
    // "orders" becomes "orders.uld" while "orders.txt" stays.
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + QLatin1Char('.') + DefaultExt;
}

QStringList TSessionKind::RecentFiles() const {
    // The list the session files of this kind record themselves in when saved or read.
    QString subKey;
    // Without a factory instance, or without a sub-key for the kind, the list is empty rather than
    // read from the bare root.
    if (TConvertSessionObjectFactory::HasInstance())
        subKey = TConvertSessionObjectFactory::Instance().SettingOf(ConvertType).MruSubKey;
    if (subKey.isEmpty())
        return {};
    // The registry key is the task session's root joined directly with the sub-key.
    return TRecentFileList(TTaskSession::RecentListKeyRoot + subKey).Items();
}
