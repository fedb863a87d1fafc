#include "source/UUniDBReader.h"

#include "dal/UDBConnection.h"
#include "dal/UDBQuery.h"
#include "dal/UDBScript.h"
#include "dal/UDatabaseError.h"
#include "log/ULog.h"
#include "source/UDBHelper.h"
#include "source/UDBObjectFactory.h"

namespace {

const QString &EmptyText() {
    static const QString empty;
    return empty;
}

} // namespace

TUniDBReader::TUniDBReader()
    : FQuery(std::make_unique<TDBQuery>()), FScript(std::make_unique<TDBScript>()),
      FHelper(std::make_unique<TDBHelper>()) {
    FQuery->SetUniDirectional(true);
    FQuery->SetFetchRows(DefaultFetchRows);
    FQuery->SetQueryRecCount(true);
    FScript->SetDataSet(FQuery.get());
    FScript->SetOnError([this](const EDatabaseError &error, const QString &statement,
                               TDBScript::TErrorAction &) { OnScriptError(error, statement); });
}

TUniDBReader::~TUniDBReader() = default;

void TUniDBReader::SetFetchRows(int rows) {
    FFetchRows = rows;
    FQuery->SetFetchRows(rows);
}

int TUniDBReader::FetchRows() const {
    return FFetchRows;
}

void TUniDBReader::SetConnection(TDBConnection *connection) {
    FConnection = connection;
    FQuery->SetConnection(connection);
    FScript->SetConnection(connection);
    FQuery->SetSpecificOption(QStringLiteral("FetchAll"), QStringLiteral("False"));
    FQuery->SetQueryRecCount(true);
    FHelper = TDBObjectFactory::CreateDBHelper(connection ? connection->ProviderName() : QString());
}

// Every open starts from a fresh query object, keeping the rows per fetch
// the reader was given (config.ini's ReadBuffer), the record-count choice and
// the connection.
void TUniDBReader::NewQuery() {
    FQuery->Close();
    auto query = std::make_unique<TDBQuery>(FConnection);
    query->SetFetchRows(FFetchRows);
    query->SetQueryRecCount(FQuery->QueryRecCount());
    query->SetSpecificOption(QStringLiteral("FetchAll"), QStringLiteral("False"));
    FQuery = std::move(query);
    FScript->SetDataSet(FQuery.get());
}

void TUniDBReader::Open() {
    TLogger &log = TLog::GetLogger();
    log.Debug(QStringLiteral("TUniDBReader.Open"));
    log.Debug(FSql);
    NewQuery();
    FQuery->SetUniDirectional(!FSql.toLower().contains(QStringLiteral("declare ")));
    FScript->SetSql(FSql);
    FScript->Execute();
    FillFieldNames();
    CountRows();
    FRowIndex = 1;
}

void TUniDBReader::OpenFirst(int count) {
    if (FItemType == u"Query") {
        Open();
        return;
    }
    FSql = FHelper->LimitRows(FSql, count);
    TLogger &log = TLog::GetLogger();
    log.Debug(QStringLiteral("TUniDBReader.OpenFirst"));
    log.Debug(FSql);
    FQuery->Close();
    FQuery->SetUniDirectional(true);
    FQuery->SetSql(FSql);
    try {
        FQuery->Open();
    } catch (const EError &error) {
        // A sample that cannot be read leaves the reader without fields; only
        // "Invalid expression" is worth one more try, whose error propagates.
        if (error.Message().trimmed() == u"Invalid expression")
            FQuery->Open();
    }
    FillFieldNames();
    CountRows();
}

void TUniDBReader::FillFieldNames() {
    if (!FFieldNames.isEmpty())
        return;
    for (int i = 0; i < FQuery->FieldCount(); ++i)
        FFieldNames << FQuery->Field(i).Name();
}

void TUniDBReader::Close() {
    FFieldNames.clear();
    FQuery->Close();
    FRecordCount = 0;
}

void TUniDBReader::GotoIndex(qint64 index) {
    TLog::GetLogger().Debug(QStringLiteral("TUniDBReader.GotoIndex, param index: ") + QString::number(index) +
                            QStringLiteral(", self index: ") + QString::number(FRowIndex) +
                            QStringLiteral(", RecNo: ") + QString::number(FQuery->RecNo()));
    if (index == 1 && FRowIndex != 1) {
        if (!FQuery)
            throw EError(QStringLiteral("Query is nil"));
        if (!FQuery->Active())
            throw EError(QStringLiteral("Query is not active"));
        if (FQuery->Eof())
            throw EError(QStringLiteral("Query is end"));
    }
    while (FRowIndex < index)
        Next();
}

bool TUniDBReader::HasNext() {
    return !FQuery->Eof();
}

void TUniDBReader::Next() {
    ++FRowIndex;
    FQuery->Next();
}

QString TUniDBReader::FieldName(int index) const {
    if (FQuery->Active())
        return FQuery->Field(index).Name();
    return FFieldNames.value(index);
}

const QString &TUniDBReader::Value(int index) {
    if (!FQuery->Active() || FQuery->RecNo() == 0)
        return EmptyText();
    return FQuery->FieldText(index);
}

bool TUniDBReader::IsNull(int index) {
    if (!FQuery->Active() || FQuery->RecNo() == 0)
        return false;
    return FQuery->IsNull(index);
}

TColumnType TUniDBReader::ColumnType(int index) const {
    if (!FQuery->Active() || index < 0 || index >= FQuery->FieldCount())
        return TColumnType::Unknown;
    const TDBField &field = FQuery->Field(index);
    switch (field.Binding()) {
    case TDBField::TBinding::DecimalText:
        return TColumnType::Decimal;
    case TDBField::TBinding::Double:
        return TColumnType::Float;
    case TDBField::TBinding::Date:
        return TColumnType::Date;
    case TDBField::TBinding::Time:
        return TColumnType::Time;
    case TDBField::TBinding::Timestamp:
        return TColumnType::Timestamp;
    case TDBField::TBinding::Bit:
        return TColumnType::Boolean;
    case TDBField::TBinding::Binary:
    case TDBField::TBinding::LongBinary:
        return TColumnType::Binary;
    case TDBField::TBinding::Text:
    case TDBField::TBinding::LongText:
        break;
    }
    switch (field.DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftLargeint:
    case TFieldType::ftAutoInc:
        return TColumnType::Integer;
    default:
        return TColumnType::Text;
    }
}

QString TUniDBReader::CountSql(const QString &sql) {
    return QStringLiteral("select count(1) from (") + sql + QStringLiteral(") a");
}

qint64 TUniDBReader::QueryRecordCount() {
    return FQuery->RecordCount();
}

void TUniDBReader::CountRows() {
    if (FHelper->CanUseRecordCount(FConnection, FSql)) {
        try {
            FRecordCount = QueryRecordCount();
            return;
        } catch (const EError &) {
        }
    }
    const QString countSql = CountSql(FSql);
    try {
        TDBQuery count(FConnection);
        count.SetSql(countSql);
        count.Open();
        bool ok = false;
        FRecordCount = count.Eof() ? 0 : count.FieldText(0).toLongLong(&ok);
        if (!ok)
            throw EError(QStringLiteral("Cannot access field 'count(1)' as type Integer"));
    } catch (const EError &error) {
        TLog::GetLogger().Debug(QStringLiteral("count query error: ") + countSql + QStringLiteral("\r\n") +
                                error.Message());
        FRecordCount = -1;
    }
}

void TUniDBReader::OnScriptError(const EDatabaseError &error, const QString &statement) {
    TLog::GetLogger().Debug(QStringLiteral("Script Error: ") + statement + QStringLiteral("\r\n") +
                            error.Message());
    TLog::GetLogger(QStringLiteral("cmdline"))
        .Error(QStringLiteral("Run sql error: ") + statement + QStringLiteral("\r\n") + error.Message());
}
