#pragma once

#include "source/USqlExecutor.h"

#include <memory>

class TDBConnection;
class TDBScript;

// Runs a text of statements through the data-access layer's script runner;
// the first statement that fails ends the script with that error.
class TUniSqlExecutor : public TSqlExecutor {
public:
    explicit TUniSqlExecutor(TDBConnection *connection);
    ~TUniSqlExecutor() override;

    bool Execute(const QString &sql) override;

private:
    TDBConnection *FConnection;
    std::unique_ptr<TDBScript> FScript;
};
