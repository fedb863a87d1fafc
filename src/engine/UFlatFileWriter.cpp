/*
 * Buffers one row's values by column index and turns them into a single delimited line, written as
 * UTF-8. SetColumns sizes the buffer, ClearValues and SetValue fill it, and Write emits it through
 * WriteBytes, so the file must have been opened by BeforeWork first.
 */
#include "engine/UFlatFileWriter.h"

void TFlatFileWriter::SetColumns(const QStringList &names) {
    FColumns = names;
    FValues.assign(static_cast<size_t>(names.size()), QString());
}

void TFlatFileWriter::ClearValues() {
    for (QString &value : FValues)
        value = QString();
}

void TFlatFileWriter::SetValue(int index, const QString &value) {
    if (index < 0)
        return;
    const auto at = static_cast<size_t>(index);
    // An index past the columns grows the buffer, so that line gets more fields than the header.
    if (at >= FValues.size())
        FValues.resize(at + 1);
    FValues[at] = value;
}

void TFlatFileWriter::Write() {
    WriteLine(FValues);
}

void TFlatFileWriter::WriteHeader() {
    if (WriteHeaderLine)
        WriteLine(std::vector<QString>(FColumns.cbegin(), FColumns.cend()));
}

void TFlatFileWriter::AppendField(const QString &value) {
    // Decided on the raw value, so a value whose only special character is a line feed is still
    // quoted even though the feed is then dropped.
    const bool quote = QuoteAll || value.contains(Delimiter) || value.contains(QuoteChar) ||
                       value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
    if (quote)
        FLine += QuoteChar;
    // With QuoteAll off, x"y is written as "x""y" and plain abc stays unquoted.
    for (const QChar c : value) {
        // One row stays one line.
        if (c == QLatin1Char('\r'))
            FLine += QLatin1Char(' ');
        else if (c == QLatin1Char('\n'))
            continue;
        else if (quote && c == QuoteChar)
            FLine += QString(2, QuoteChar);
        else
            FLine += c;
    }
    if (quote)
        FLine += QuoteChar;
}

void TFlatFileWriter::WriteLine(const std::vector<QString> &values) {
    FLine.clear();
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            FLine += Delimiter;
        AppendField(values[i]);
    }
    if (DelimiterAtEnd)
        FLine += Delimiter;
    // Lines end with CR LF on every platform.
    FLine += QStringLiteral("\r\n");
    WriteBytes(FLine.toUtf8());
}
