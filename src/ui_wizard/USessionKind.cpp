/*
 * Holds the fixed table of session kinds and the lookups on it. All() builds the table on first
 * call as a function-local static, so every caller shares one vector and Of can return references
 * into it. Each entry pairs its captions, extension and filter with a function that makes its
 * wizard, or with null where no wizard exists, and ExtensionsWithoutWizard collects those.
 * RecentFiles finds the kind's recent list through the factory's setting for its convert type.
 */
#include "ui_wizard/USessionKind.h"

#include "options/UConvertTypeOptions.h"
#include "platform/UExceptions.h"
#include "platform/URecentFileList.h"
#include "session/UConvertSessionObjectFactory.h"
#include "session/UTaskSession.h"

#include "ui_wizard/U1To1Wizard.h"
#include "ui_wizard/UOpenQueryDlg.h"
#include "ui_wizard/UOpenTableDlg.h"
#include "ui_wizard/UOutputDlg.h"
#include "ui_wizard/USetMongoCollectionDlg.h"
#include "ui_wizard/USimpleSummaryDlg.h"

#include <QFileInfo>

namespace {

// One instance per wizard type gives each kind a plain function that fits TWizardMaker; the
// options are moved into the new wizard.
template <class TWizard>
std::unique_ptr<TConvertWizard> MakeWizard(TConvertSessionObjectFactory &factory,
                                           std::unique_ptr<TConvertTypeOptions> options) {
    return std::make_unique<TWizard>(factory, std::move(options));
}

using TTableWizard = T1To1WizardOf<TOpenTableDlg, TSetMongoCollectionDlg, TSimpleSummaryDlg, TOutputDlg>;
using TQueryWizard = T1To1WizardOf<TOpenQueryDlg, TSetMongoCollectionDlg, TSimpleSummaryDlg, TOutputDlg>;

} // namespace

const std::vector<TSessionKind> &TSessionKind::All() {
    static const std::vector<TSessionKind> kinds = {
        {QStringLiteral("TableToMongoCollection"), QStringLiteral("TableToCollection"),
         QStringLiteral("Convert From Table"), QStringLiteral("Table To Collection Session"),
         QStringLiteral("uld"), QStringLiteral("Convert Table To Collection Session File (*.uld)|*.uld"),
         &MakeWizard<TTableWizard>},
        {QStringLiteral("QueryToMongoCollection"), QStringLiteral("Query To Collection"),
         QStringLiteral("Convert From Query"), QStringLiteral("Query To Collection Session"),
         QStringLiteral("ulq"), QStringLiteral("Convert Qeury To Collection Session File (*.ulq)|*.ulq"),
         &MakeWizard<TQueryWizard>},
        {QStringLiteral("TableSetToMongoCollectionSet"), QStringLiteral("Tables To Collections"),
         QStringLiteral("Convert All Tables"), QStringLiteral("Tables To Collections Session"),
         QStringLiteral("ula"), QStringLiteral("Convert Tables To Collections Session File (*.ula)|*.ula"),
         // The schema, collection list and item map pages are not built yet.
         nullptr},
        {QStringLiteral("TableSetToMongoCollection"), QStringLiteral("Tables To 1 Collection"),
         QStringLiteral("Convert Similar Tables"), QStringLiteral("Similar Tables To 1 Collection Session"),
         QStringLiteral("uls"),
         QStringLiteral("Convert Similar Tables To 1 Collection Session File (*.uls)|*.uls"),
         // The schema page and the many-table convert page are not built yet.
         nullptr},
    };
    return kinds;
}

// A linear search over the table; the match is exact and case-sensitive, and an unknown type
// raises instead of falling back to a default.
const TSessionKind &TSessionKind::Of(const QString &convertType) {
    for (const TSessionKind &kind : All())
        if (kind.ConvertType == convertType)
            return kind;
    throw EError(QStringLiteral("Unknown session kind: ") + convertType);
}

QStringList TSessionKind::ExtensionsWithoutWizard() {
    QStringList extensions;
    for (const TSessionKind &kind : All())
        if (!kind.NewWizard)
            extensions << QLatin1Char('.') + kind.DefaultExt;
    return extensions;
}

QString TSessionKind::DialogFilter() const {
    // For "Convert Table To Collection Session File (*.uld)|*.uld" this gives the text before the
    // first "|", and the whole string when there is no "|".
    return Filter.section(QLatin1Char('|'), 0, 0);
}

QString TSessionKind::WithDefaultExt(const QString &fileName) const {
    // An empty name stays empty and a name with any suffix is kept, so "a.txt" stays as it is;
    // "report" becomes "report.uld" for the table kind.
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + QLatin1Char('.') + DefaultExt;
}

QStringList TSessionKind::RecentFiles() const {
    // The list the session files of this kind record themselves in when saved or read.
    QString subKey;
    // Without a factory instance there is no setting to read, and the kind has no recent list
    // instead of raising.
    if (TConvertSessionObjectFactory::HasInstance())
        subKey = TConvertSessionObjectFactory::Instance().SettingOf(ConvertType).MruSubKey;
    // An empty sub-key gives an empty list; no list is read under the bare root key.
    if (subKey.isEmpty())
        return {};
    return TRecentFileList(TTaskSession::RecentListKeyRoot + subKey).Items();
}
