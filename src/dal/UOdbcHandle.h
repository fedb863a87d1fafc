#pragma once

#include <sql.h>

// Owns one ODBC handle (environment, connection or statement) and frees it
// exactly once. A child handle must be freed before its parent, which owners
// ensure by declaring the parent's owner first.
class TOdbcHandle {
public:
    TOdbcHandle() = default;
    // Allocates a handle of type below parent; raises EDatabaseError on failure.
    TOdbcHandle(SQLSMALLINT type, SQLHANDLE parent);
    ~TOdbcHandle();
    TOdbcHandle(TOdbcHandle &&other) noexcept;
    TOdbcHandle &operator=(TOdbcHandle &&other) noexcept;
    TOdbcHandle(const TOdbcHandle &) = delete;
    TOdbcHandle &operator=(const TOdbcHandle &) = delete;

    SQLHANDLE Get() const { return FHandle; }
    SQLSMALLINT Type() const { return FType; }
    bool IsNull() const { return FHandle == SQL_NULL_HANDLE; }
    void Reset();

private:
    SQLSMALLINT FType = 0;
    SQLHANDLE FHandle = SQL_NULL_HANDLE;
};
