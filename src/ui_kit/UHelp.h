#pragma once

#include <QString>

// Opens help pages and the files the program shows.
namespace THelp {

// Shows a topic's page (THelpTopics) in the program's help window; says so
// when the page is not installed.
void Open(const QString &topic);
// Opens a file with the desktop's program for it, or, when the desktop has
// none, in the program's own viewer.
void ShowFile(const QString &file);

} // namespace THelp
