#pragma once

#include <QDateTime>
#include <QJsonDocument>
#include <QString>

#include <vector>

// The account of one run for programs that check runs: what ran, when, how it
// ended and what every item did, as one JSON document. A file that exists is
// always a whole document: it is written aside and then renamed.
class TRunSummary {
public:
    struct TItem {
        QString Source;
        QString Destination;
        qint64 RowsRead = 0;
        qint64 RowsWritten = 0;
        qint64 RowsFailed = 0;
        QString State;
        double ElapsedSeconds = 0;
        // Set when the item was verified: the level, the documents or rows
        // that checked and those that did not.
        QString VerifyLevel;
        qint64 Verified = 0;
        qint64 Mismatches = 0;
    };

    void SetSession(const QString &sessionFile) { FSession = sessionFile; }
    void SetLogFile(const QString &logFile) { FLogFile = logFile; }
    void SetStart(const QDateTime &start) { FStart = start; }
    void SetEnd(const QDateTime &end) { FEnd = end; }
    void SetExitStatus(int status) { FExitStatus = status; }
    void AddItem(const TItem &item) { FItems.push_back(item); }
    void SetItems(std::vector<TItem> items) { FItems = std::move(items); }
    const std::vector<TItem> &Items() const { return FItems; }

    QJsonDocument ToJson() const;
    // Empty when the file was written, else why not.
    QString Save(const QString &fileName) const;

private:
    QString FSession;
    QString FLogFile;
    QDateTime FStart;
    QDateTime FEnd;
    int FExitStatus = 0;
    std::vector<TItem> FItems;
};
