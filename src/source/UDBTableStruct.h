#pragma once

#include "source/UTableStruct.h"

class TDBObjectFactory;

// The structure of a DB2 table or query, read through the object factory's
// connection and dictionary without reading any data row.
class TDBTableStruct : public TTableStruct {
public:
    TDBObjectFactory *Factory() const { return FFactory; }
    // Keeps the factory (not owned) and takes its database kind.
    void SetFactory(TDBObjectFactory *factory);

    // A table (SchemaName and TableName set): its DB2 types from the
    // dictionary, its fields from a statement that returns no row.
    void FillStruct();
    // A query: its fields from the SQL text as written.
    void FillStructFromSql(const QString &sql);
    // The fields of the statement's result, from preparing it (run only where
    // the driver describes a result once it has one); a statement the
    // database refuses raises its error.
    void FetchFieldNamesAndTypes(const QString &sql);

private:
    TDBObjectFactory *FFactory = nullptr;
};
