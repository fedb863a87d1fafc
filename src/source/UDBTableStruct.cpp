#include "source/UDBTableStruct.h"

#include "dal/UDBQuery.h"
#include "log/ULog.h"
#include "source/UDBDictionary.h"
#include "source/UDBObjectFactory.h"

void TDBTableStruct::SetFactory(TDBObjectFactory *factory) {
    FFactory = factory;
    SetDBType(factory ? factory->GetDBType() : QString());
}

void TDBTableStruct::FillStruct() {
    TLogger &log = TLog::GetLogger();
    log.Info(QStringLiteral("TDBTableStruct.FillStruct, DBType: ") + DBType());
    FieldDBTypes = FFactory->GetDictionary()->GetDBFieldTypes(SchemaName, TableName);
    log.Info(QStringLiteral("TDBTableStruct.FillStruct, GetFieldDBTypes: ") + SchemaName + u'.' + TableName);
    const QString sql =
        FFactory->GetDictionary()->GetSelectSql(SchemaName, TableName) + QStringLiteral(" where 1=0");
    FetchFieldNamesAndTypes(sql);
    log.Info(QStringLiteral("TDBTableStruct.FillStruct, FetchFieldNamesAndTypes: ") + sql);
}

void TDBTableStruct::FillStructFromSql(const QString &sql) {
    FetchFieldNamesAndTypes(sql);
}

// The statement is only described, never run: a table's " where 1=0" and a
// query alike. A driver that describes a result only once it has one gets
// the statement run (a table's statement returns no row).
void TDBTableStruct::FetchFieldNamesAndTypes(const QString &sql) {
    FieldNames.clear();
    SelectedFieldNames.clear();
    FieldTypes.clear();
    TDBQuery query(FFactory->Connection());
    query.SetQueryRecCount(false);
    query.SetUniDirectional(true);
    query.SetFetchRows(1);
    query.SetSql(sql);
    query.Describe();
    if (query.FieldCount() == 0)
        query.Open();
    for (int i = 0; i < query.FieldCount(); ++i)
        AddField(query.Field(i).Name(), query.Field(i).DataType());
}
