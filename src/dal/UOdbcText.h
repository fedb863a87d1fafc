#pragma once

#include <QString>

#include <sqltypes.h>

#include <vector>

// Conversions between QString and the driver manager's wide characters. On
// unixODBC and Windows SQLWCHAR is a UTF-16 code unit, the same as QChar, so
// the texts are copied, never transcoded.
class TOdbcText {
public:
    static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "SQLWCHAR must be UTF-16");

    // The text as a zero-terminated wide buffer owned by the caller.
    static std::vector<SQLWCHAR> ToSql(const QString &text);
    // length code units of buffer (no terminator needed).
    static QString FromSql(const SQLWCHAR *buffer, qsizetype length);
    // Replaces target's text by length code units of buffer, reusing target's
    // storage when it is not shared.
    static void Assign(QString &target, const char16_t *buffer, qsizetype length);
};
