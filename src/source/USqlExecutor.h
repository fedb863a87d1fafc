#pragma once

#include <QString>

// Runs statements that change the database (drop table, create table, create
// index) for the database tree.
class TSqlExecutor {
public:
    TSqlExecutor() = default;
    virtual ~TSqlExecutor() = default;
    TSqlExecutor(const TSqlExecutor &) = delete;
    TSqlExecutor &operator=(const TSqlExecutor &) = delete;

    virtual bool Execute(const QString &sql) = 0;
};
