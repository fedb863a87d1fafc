#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// One of the four session kinds as the main window offers it: the wizard
// that builds it, the action that opens its files and the recent list.
struct TSessionKind {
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
    // The wizard window class made by name through the session factory.
    QString WizardClass;

    // The four kinds in the order of the menus and the start dialog.
    static const std::vector<TSessionKind> &All();
    // The kind of a convert type; raises for an unknown one.
    static const TSessionKind &Of(const QString &convertType);

    // The filter as a file dialog takes it: the part before "|".
    QString DialogFilter() const;
    // A name typed without an extension gets the kind's.
    QString WithDefaultExt(const QString &fileName) const;
    // The kind's recent session files, most recent first.
    QStringList RecentFiles() const;
};
