/*
 * Runs statement texts through one script runner bound to the given connection; a database failure
 * surfaces as an EError carrying its message.
 */
#include "source/UUniSqlExecutor.h"

#include "dal/UDBScript.h"
#include "dal/UDatabaseError.h"
#include "log/ULog.h"

TUniSqlExecutor::TUniSqlExecutor(TDBConnection *connection)
    : FConnection(connection), FScript(std::make_unique<TDBScript>(connection)) {
    FScript->SetOnError([](const EDatabaseError &, const QString &, TDBScript::TErrorAction &action) {
        action = TDBScript::TErrorAction::Fail;
    });
}

TUniSqlExecutor::~TUniSqlExecutor() = default;

bool TUniSqlExecutor::Execute(const QString &sql) {
    TLog::GetLogger().Debug(sql);
    // The connection is set again on every call, before the text.
    FScript->SetConnection(FConnection);
    FScript->SetSql(sql);
    try {
        FScript->Execute();
    } catch (const EDatabaseError &error) {
        // Only the message is kept; the SQL state and native code are not carried into EError, and
        // failure is raised rather than returned as false.
        throw EError(error.Message());
    }
    return true;
}
