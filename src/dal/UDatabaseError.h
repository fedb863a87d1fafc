#pragma once

#include "platform/UExceptions.h"

#include <sql.h>

// A failure reported by the database driver: the message the user sees is the
// driver's own diagnostic text, and the five-character SQLSTATE of its first
// record is kept for callers that decide by the kind of failure.
class EDatabaseError : public EError {
public:
    EDatabaseError(QString message, QString sqlState = {}, int nativeError = 0);

    const QString &SqlState() const noexcept { return FSqlState; }
    int NativeError() const noexcept { return FNativeError; }
    // The same failure with a message of the caller's own, for callers that
    // add their context in front of the driver's words.
    EDatabaseError WithMessage(QString message) const;
    // The statement lost to another transaction (a serialization failure or
    // a deadlock, SQLSTATE class 40): the same statement may pass once more.
    bool IsTransient() const;

    // Raises the diagnostics of handle when rc reports a failure; success,
    // success with information and "no data" pass.
    static void Check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const QString &context);
    // The error built from every diagnostic record of handle.
    static EDatabaseError FromHandle(SQLSMALLINT handleType, SQLHANDLE handle, const QString &context);

private:
    QString FSqlState;
    int FNativeError;
};
