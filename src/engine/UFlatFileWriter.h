#pragma once

#include "engine/UFileWriter.h"

#include <QChar>
#include <QStringList>

#include <vector>

// Delimited text lines, one per row, ending with CR LF: values in column
// order, quoted (quote marks inside doubled), carriage returns turned into
// blanks and line feeds dropped so that one row stays one line.
class TFlatFileWriter : public TFileWriter {
public:
    using TFileWriter::TFileWriter;

    QString Delimiter = QStringLiteral(",");
    QChar QuoteChar = QLatin1Char('"');
    bool QuoteAll = true;
    // A line with the column names before the first row.
    bool WriteHeaderLine = false;
    // A delimiter also after the last value of a line.
    bool DelimiterAtEnd = false;

    void SetColumns(const QStringList &names);
    const QStringList &Columns() const override { return FColumns; }

    void ClearValues() override;
    void SetValue(int index, const QString &value) override;
    void Write() override;

protected:
    void WriteHeader() override;

private:
    void AppendField(const QString &value);
    void WriteLine(const std::vector<QString> &values);

    QStringList FColumns;
    std::vector<QString> FValues;
    QString FLine;
};
