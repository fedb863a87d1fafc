/*
 * Copies UTF-16 text unit for unit between QString and the driver's wide buffers with memcpy,
 * relying on the header's size check.
 */
#include "dal/UOdbcText.h"

#include <cstring>

std::vector<SQLWCHAR> TOdbcText::ToSql(const QString &text) {
    // One extra zeroed unit is the terminator; empty text gives a single zero.
    std::vector<SQLWCHAR> result(size_t(text.size()) + 1, 0);
    if (!text.isEmpty())
        std::memcpy(result.data(), text.utf16(), size_t(text.size()) * sizeof(SQLWCHAR));
    return result;
}

QString TOdbcText::FromSql(const SQLWCHAR *buffer, qsizetype length) {
    return QString(reinterpret_cast<const QChar *>(buffer), length);
}

void TOdbcText::Assign(QString &target, const char16_t *buffer, qsizetype length) {
    // resize sets the length first, so the copy writes exactly length units into the string's own
    // buffer.
    target.resize(length);
    if (length > 0)
        std::memcpy(static_cast<void *>(target.data()), buffer, size_t(length) * sizeof(char16_t));
}
