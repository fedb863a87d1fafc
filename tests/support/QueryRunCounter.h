#pragma once

#include <QString>

#include <memory>

class TDBConnection;

// A sequence of its own on the stand-in server that a query advances each
// time it runs, so that a test sees how often a query really ran. Step() is a
// scalar subquery, which the server evaluates once per run of the statement
// that holds it; describing the statement never evaluates it.
class TQueryRunCounter {
public:
    TQueryRunCounter();
    ~TQueryRunCounter();
    TQueryRunCounter(const TQueryRunCounter &) = delete;
    TQueryRunCounter &operator=(const TQueryRunCounter &) = delete;

    // "(select nextval('<sequence>'))", to put among a select's columns.
    QString Step() const;
    // How often a statement holding Step() has run so far.
    qint64 Runs() const;

private:
    void Run(const QString &sql) const;

    std::unique_ptr<TDBConnection> FConnection;
    QString FSequence;
};
