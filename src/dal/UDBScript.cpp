/*
 * Splits the script text into statements and runs each one on its own cursor. A failure goes
 * through FOnError to choose an action, and each statement that runs without error is reported to
 * FOnAfterStatement. The Exception action goes to one process-wide application handler, shared by
 * every script, which falls back to the error log when none is installed.
 */
#include "dal/UDBScript.h"

#include "dal/UDBConnection.h"
#include "dal/UDBCursor.h"
#include "dal/UDBQuery.h"
#include "dal/UDatabaseError.h"
#include "dal/USqlScriptSplitter.h"
#include "log/ULog.h"

#include <memory>

namespace {

TDBScript::TApplicationErrorHandler &ApplicationErrorHandler() {
    static TDBScript::TApplicationErrorHandler handler;
    return handler;
}

} // namespace

TDBScript::TDBScript(TDBConnection *connection) : FConnection(connection) {}

void TDBScript::SetApplicationErrorHandler(TApplicationErrorHandler handler) {
    ApplicationErrorHandler() = std::move(handler);
}

void TDBScript::HandleApplicationError(const EError &error) {
    if (ApplicationErrorHandler())
        ApplicationErrorHandler()(error);
    else
        TLog::GetLogger().Error(error.Message());
}

void TDBScript::Execute() {
    if (!FConnection)
        throw EDatabaseError(QStringLiteral("Connection is not defined"));
    if (FDataSet)
        FDataSet->Close();
    TDBCursor::TOptions options;
    options.Unicode = FConnection->UseUnicode();
    // A result dataset's cursor options replace these, the Unicode setting included.
    if (FDataSet)
        options = FDataSet->CursorOptions();
    for (const QString &statement : TSqlScriptSplitter::Split(FSql)) {
        auto cursor = std::make_unique<TDBCursor>(*FConnection, options);
        try {
            cursor->Execute(statement);
        } catch (const EDatabaseError &error) {
            TErrorAction action = TErrorAction::Exception;
            if (FOnError)
                FOnError(error, statement, action);
            switch (action) {
            case TErrorAction::Abort:
                // Abort returns quietly, leaving any result already attached open.
                return;
            case TErrorAction::Fail:
                throw;
            case TErrorAction::Exception:
                HandleApplicationError(error);
                continue;
            case TErrorAction::Continue:
                continue;
            }
        }
        // These are read before the cursor may move into the dataset. Each later statement with
        // rows replaces the earlier attached result.
        const bool hasResult = cursor->HasResult();
        const qint64 affected = cursor->RowsAffected();
        if (hasResult && FDataSet)
            FDataSet->AttachCursor(std::move(cursor));
        if (FOnAfterStatement)
            FOnAfterStatement(statement, affected, hasResult);
    }
}
