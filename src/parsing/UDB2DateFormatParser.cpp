/*
 * Constructs and destroys the DB2 date parser, passing the locale unchanged to the common parser.
 */
#include "parsing/UDB2DateFormatParser.h"

TDB2DateFormatParser::TDB2DateFormatParser(const QLocale &locale) : TDateFormatParser(locale) {}

TDB2DateFormatParser::~TDB2DateFormatParser() = default;
