#include "support/QueryRunCounter.h"

#include "dal/UDBConnection.h"
#include "dal/UDBQuery.h"
#include "support/OdbcTestSupport.h"

#include <QCoreApplication>

#include <atomic>

namespace {

std::atomic<int> Made{0};

} // namespace

// Named after the process and a running number: test programs that run side
// by side never share one.
TQueryRunCounter::TQueryRunCounter()
    : FConnection(odbctest::OpenConnection()),
      FSequence(
          QStringLiteral("public.query_runs_%1_%2").arg(QCoreApplication::applicationPid()).arg(++Made)) {
    Run(QStringLiteral("drop sequence if exists ") + FSequence);
    Run(QStringLiteral("create sequence ") + FSequence);
}

TQueryRunCounter::~TQueryRunCounter() {
    try {
        Run(QStringLiteral("drop sequence if exists ") + FSequence);
    } catch (...) {
        // The server is gone; the sequence goes with its data folder.
    }
}

QString TQueryRunCounter::Step() const {
    return QStringLiteral("(select nextval('%1'))").arg(FSequence);
}

qint64 TQueryRunCounter::Runs() const {
    TDBQuery query(FConnection.get());
    query.SetSql(QStringLiteral("select case when is_called then last_value else 0 end from ") + FSequence);
    query.Open();
    return query.FieldText(0).toLongLong();
}

void TQueryRunCounter::Run(const QString &sql) const {
    TDBQuery query(FConnection.get());
    query.SetSql(sql);
    query.Execute();
}
