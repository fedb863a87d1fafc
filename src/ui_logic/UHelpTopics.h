#pragma once

#include <QString>
#include <QStringList>

// Where the help pages are and which page a topic is. The pages are the
// project's documents (docs/*.md), copied beside the program at build time
// ("help" in the build folder) and installed with it (share/tallowmere/help),
// with an index page made from their titles.
class THelpTopics {
public:
    // The contents page.
    static inline const QString Index = QStringLiteral("index");
    // The logon windows.
    static inline const QString Logon = QStringLiteral("logon");

    // The folders searched, in order: TALLOWMERE_HELP_DIR when set, "help"
    // beside the program, then the installed share folder.
    static QStringList Folders();
    // The page file of a topic (the document's name without ".md"); empty
    // when no folder holds it.
    static QString PageFile(const QString &topic);
    // What the user is told when a topic's page is missing.
    static QString MissingText(const QString &topic);
};
