#pragma once

#include <QString>

// The program's help pages: HTML files in the folder "help" beside the
// program, opened with the desktop's browser.
namespace THelp {

// The file of a topic such as "logon/db2_logon.html".
QString TopicFile(const QString &topic);
// Opens the topic; says so when the page is not installed.
void Open(const QString &topic);

} // namespace THelp
