/*
 * Builds database errors from ODBC diagnostics. Check turns a failed return code into a thrown
 * error, and FromHandle gathers every diagnostic record of the handle into one message while
 * keeping the first record's SQLSTATE and native code. WithMessage replaces only the text, and
 * IsTransient decides from the kept SQLSTATE.
 */
#include "dal/UDatabaseError.h"

#include "dal/UOdbcText.h"

#include <QStringList>

#include <sqlext.h>

#include <utility>

EDatabaseError::EDatabaseError(QString message, QString sqlState, int nativeError)
    : EError(std::move(message)), FSqlState(std::move(sqlState)), FNativeError(nativeError) {}

EDatabaseError EDatabaseError::WithMessage(QString message) const {
    return EDatabaseError(std::move(message), FSqlState, FNativeError);
}

bool EDatabaseError::IsTransient() const {
    return FSqlState.startsWith(QLatin1String("40"));
}

void EDatabaseError::Check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const QString &context) {
    // SQL_SUCCEEDED also accepts SQL_SUCCESS_WITH_INFO, and SQL_NO_DATA, such as the end of a
    // fetch, is not a failure either.
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
        return;
    throw FromHandle(handleType, handle, context);
}

EDatabaseError EDatabaseError::FromHandle(SQLSMALLINT handleType, SQLHANDLE handle, const QString &context) {
    QString firstState;
    int firstNative = 0;
    QStringList messages;
    // Records are numbered from 1. The loop ends when SQLGetDiagRecW reports no further record
    // (SQL_NO_DATA does not count as success) or fails. A null handle gives no records at all.
    for (SQLSMALLINT record = 1; handle != SQL_NULL_HANDLE; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR text[SQL_MAX_MESSAGE_LENGTH + 1] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN rc =
            SQLGetDiagRecW(handleType, handle, record, state, &native, text, SQL_MAX_MESSAGE_LENGTH, &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        const QString stateText = TOdbcText::FromSql(state, 5);
        if (record == 1) {
            firstState = stateText;
            firstNative = native;
        }
        // length is the full message length, which can exceed the buffer when the text was
        // truncated; bounding it keeps the read inside text.
        const int shown = qBound(0, int(length), SQL_MAX_MESSAGE_LENGTH);
        messages << TOdbcText::FromSql(text, shown).trimmed();
    }
    // Without any diagnostic record the message falls back to the context, e.g. "SQLExecDirect
    // failed", with an empty SQLSTATE.
    if (messages.isEmpty())
        messages << context + QStringLiteral(" failed");
    return EDatabaseError(messages.join(QStringLiteral("\r\n")), firstState, firstNative);
}
