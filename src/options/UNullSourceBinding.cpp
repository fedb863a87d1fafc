/*
 * Empty source binding: configuration and structure building are ignored, and each read call
 * leaves the caller's lists empty rather than untouched.
 */
#include "options/UNullSourceBinding.h"

void TNullSourceBinding::ConfigReader(const TReaderSetup &) {}

// Clears both out-lists so that a caller's earlier sample does not survive the read.
void TNullSourceBinding::ReadSample(int, QStringList &columns, QList<QStringList> &rows) {
    columns.clear();
    rows.clear();
}

void TNullSourceBinding::DescribeQuery(bool, QStringList &columns) {
    columns.clear();
}

void TNullSourceBinding::ClearTableStruct() {}

void TNullSourceBinding::BuildTableStruct(const QString &, const QString &, const QStringList &) {}

void TNullSourceBinding::BuildTableStructFromNames(const QStringList &) {}

void TNullSourceBinding::BuildTableStructFromSql(const QString &) {}

// No filtered reader exists, whatever the column map.
TDataReader *TNullSourceBinding::ColumnFilteredReader(const QStringList &) {
    return nullptr;
}
