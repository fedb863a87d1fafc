#pragma once

#include <QString>

#include <typeinfo>

// The plain class name of a dynamic type ("TDB2Reader"), as the log lines
// that describe readers and writers show it.
QString ClassNameOf(const std::type_info &type);

// The message an exception carries: EError's text, else what().
QString ExceptionMessage(const std::exception &e);
