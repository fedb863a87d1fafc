#pragma once

#include <QString>

#include <functional>

class EDatabaseError;
class EError;
class TDBConnection;
class TDBQuery;

// Runs a text of several statements in order on a borrowed connection. The
// rows of the last statement that returned rows stay open in the result
// dataset (when one is set). A failing statement is handed to the error
// handler, whose action decides what follows.
class TDBScript {
public:
    enum class TErrorAction {
        Abort,     // stop silently
        Fail,      // stop and raise the error
        Exception, // hand the error to the application's handler and go on (the default)
        Continue,  // go on silently
    };
    using TErrorHandler =
        std::function<void(const EDatabaseError &error, const QString &statement, TErrorAction &action)>;
    using TAfterStatement =
        std::function<void(const QString &statement, qint64 rowsAffected, bool hasResult)>;
    using TApplicationErrorHandler = std::function<void(const EError &error)>;

    explicit TDBScript(TDBConnection *connection = nullptr);

    TDBConnection *Connection() const { return FConnection; }
    void SetConnection(TDBConnection *connection) { FConnection = connection; }
    TDBQuery *DataSet() const { return FDataSet; }
    void SetDataSet(TDBQuery *dataSet) { FDataSet = dataSet; }
    const QString &Sql() const { return FSql; }
    void SetSql(const QString &sql) { FSql = sql; }
    void SetOnError(TErrorHandler handler) { FOnError = std::move(handler); }
    void SetOnAfterStatement(TAfterStatement handler) { FOnAfterStatement = std::move(handler); }

    void Execute();

    // Where errors with the action Exception go; by default they are logged
    // at error level on "Global". The application installs its own hook.
    static void SetApplicationErrorHandler(TApplicationErrorHandler handler);
    static void HandleApplicationError(const EError &error);

private:
    TDBConnection *FConnection;
    TDBQuery *FDataSet = nullptr;
    QString FSql;
    TErrorHandler FOnError;
    TAfterStatement FOnAfterStatement;
};
