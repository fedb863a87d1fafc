/*
 * Allocates an ODBC handle under its parent in the constructor and frees it in Reset, which the
 * destructor and the move assignment call. Moving leaves the source null, so its destructor frees
 * nothing and each handle is freed once.
 */
#include "dal/UOdbcHandle.h"

#include "dal/UDatabaseError.h"

#include <utility>

TOdbcHandle::TOdbcHandle(SQLSMALLINT type, SQLHANDLE parent) : FType(type) {
    const SQLRETURN rc = SQLAllocHandle(type, parent, &FHandle);
    if (!SQL_SUCCEEDED(rc)) {
        FHandle = SQL_NULL_HANDLE;
        // With a parent, the failed allocation's diagnostics sit on the parent: the environment
        // for a connection, otherwise a connection for a statement. Without a parent, only an
        // environment can have been asked for.
        if (parent != SQL_NULL_HANDLE)
            throw EDatabaseError::FromHandle(type == SQL_HANDLE_DBC ? SQL_HANDLE_ENV : SQL_HANDLE_DBC, parent,
                                             QStringLiteral("SQLAllocHandle"));
        throw EDatabaseError(QStringLiteral("Cannot allocate an ODBC environment"));
    }
}

TOdbcHandle::~TOdbcHandle() {
    Reset();
}

TOdbcHandle::TOdbcHandle(TOdbcHandle &&other) noexcept
    : FType(other.FType), FHandle(std::exchange(other.FHandle, nullptr)) {}

TOdbcHandle &TOdbcHandle::operator=(TOdbcHandle &&other) noexcept {
    if (this != &other) {
        Reset();
        FType = other.FType;
        FHandle = std::exchange(other.FHandle, nullptr);
    }
    return *this;
}

void TOdbcHandle::Reset() {
    if (FHandle != SQL_NULL_HANDLE)
        SQLFreeHandle(FType, FHandle);
    // Set to null even when it already was, so Reset can be called any number of times.
    FHandle = SQL_NULL_HANDLE;
}
