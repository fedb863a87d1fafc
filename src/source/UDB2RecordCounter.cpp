/*
 * Runs the version and count statements on one owned query bound to the caller's connection. The
 * version is cached once it is read. Each statement closes the query both on success and on error.
 */
#include "source/UDB2RecordCounter.h"

#include "dal/UDBQuery.h"
#include "platform/UExceptions.h"

TDB2RecordCounter::TDB2RecordCounter() : FQuery(std::make_unique<TDBQuery>()) {}

TDB2RecordCounter::~TDB2RecordCounter() = default;

void TDB2RecordCounter::SetConnection(TDBConnection *connection) {
    FQuery->SetConnection(connection);
}

QString TDB2RecordCounter::VersionSql() {
    return QStringLiteral("select VERSIONNUMBER from sysibm.sysversions");
}

QString TDB2RecordCounter::CountSql(const QString &sql) {
    return QStringLiteral("select count(1) from (") + sql + u')';
}

bool TDB2RecordCounter::IsVersion6() {
    if (FVersionNumber.isEmpty()) {
        try {
            FQuery->SetSql(VersionSql());
            FQuery->Open();
            if (!FQuery->Eof())
                FVersionNumber = FQuery->FieldText(0);
            FQuery->Close();
        } catch (const EError &) {
            FQuery->Close();
            FVersionNumber.clear();
        }
    }
    // Only the first character is tested: "6.1" reads as version 6, and an empty number reads as
    // not version 6.
    return FVersionNumber.startsWith(u'6');
}

qint64 TDB2RecordCounter::Count(const QString &sql) {
    try {
        FQuery->SetSql(CountSql(sql));
        FQuery->Open();
        bool ok = false;
        // No row gives 0 with ok still false, so the result is -1. A non-numeric value also gives
        // -1 rather than 0.
        const qint64 count = FQuery->Eof() ? 0 : FQuery->FieldText(0).toLongLong(&ok);
        FQuery->Close();
        return ok ? count : -1;
    } catch (const EError &) {
        FQuery->Close();
        return -1;
    }
}
