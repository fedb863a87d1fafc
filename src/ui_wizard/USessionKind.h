#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TConvertSessionObjectFactory;
class TConvertTypeOptions;
class TConvertWizard;

// One of the four session kinds as the main window offers it: the wizard
// that builds it with its pages, the action that opens its files and the
// recent list. The table of kinds is the one place that says which wizard
// and which page classes serve each kind.
struct TSessionKind {
    using TWizardMaker = std::unique_ptr<TConvertWizard> (*)(TConvertSessionObjectFactory &factory,
                                                             std::unique_ptr<TConvertTypeOptions> options);

    // The convert type, e.g. "TableToMongoCollection".
    QString ConvertType;
    // The File menu's wizard entry, e.g. "TableToCollection".
    QString WizardCaption;
    // The start dialog's link, e.g. "Convert From Table".
    QString LinkCaption;
    // The open-session action, e.g. "Table To Collection Session".
    QString OpenCaption;
    // Without the dot, e.g. "uld".
    QString DefaultExt;
    // In the "Description (*.ext)|*.ext" form.
    QString Filter;
    // Makes the kind's wizard, not yet built; null while the kind's pages
    // are not built into this program.
    TWizardMaker NewWizard = nullptr;

    // The four kinds in the order of the menus and the start dialog.
    static const std::vector<TSessionKind> &All();
    // The kind of a convert type; raises for an unknown one.
    static const TSessionKind &Of(const QString &convertType);

    // The extensions (".ula") of the kinds without wizard pages.
    static QStringList ExtensionsWithoutWizard();

    // The filter as a file dialog takes it: the part before "|".
    QString DialogFilter() const;
    // A name typed without an extension gets the kind's.
    QString WithDefaultExt(const QString &fileName) const;
    // The kind's recent session files, most recent first.
    QStringList RecentFiles() const;
};
