#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class TDataReader;
class TFileLock;
class TTxtWriter;

// Copies the rows the record loop could not hand to the destination, as read
// from the source, into a comma-separated bad file. The file is created at
// the first bad row of an item; a bad file an earlier run left is kept as
// ".bak" when this item replaces it or has no bad row.
// While an item runs its bad file is locked against other runs: a second
// process that would write the same file waits before its first row until
// the first's item has ended, rather than mixing or moving its rows. Bad
// files are readable by their owner only, as they hold the source's data.
// Its other failures are logged and never stop a conversion.
class TBadFileCreator {
public:
    TBadFileCreator();
    TBadFileCreator(const TBadFileCreator &) = delete;
    TBadFileCreator &operator=(const TBadFileCreator &) = delete;
    ~TBadFileCreator();

    // Re-targets the creator at an open reader: its bad file name and columns.
    // When another run holds that bad file, says so (naming the file and the
    // other process) and waits until it is free; a stop ends the wait with
    // ECallStopped.
    void Init(TDataReader *reader);
    void StartCreate() { FHasRows = false; }
    // Forgets the names used so far: items of one run never share a bad file.
    void StartRun();
    // Copies the reader's current row (raw values).
    void WriteRow();
    // Copies a row read earlier (its raw values in column order).
    void WriteRow(const QStringList &values);
    // Closes the file; deletes it when the item gave no bad row.
    void EndCreate();

    bool HasRows() const { return FHasRows; }
    bool IsOpen() const { return FIsOpen; }
    const QString &FileName() const { return FFileName; }
    int ColumnCount() const { return FColumnCount; }

private:
    void Open();
    void Close();
    void ReportFailure(const QString &message);
    // Locks fileName for this item; false (with the reason in message) when
    // another process holds it.
    bool Lock(const QString &fileName, QString &message);
    void WaitForLock(const QString &busy);

    QString FFileName;
    bool FHasRows = false;
    bool FIsOpen = false;
    TDataReader *FReader = nullptr;
    std::unique_ptr<TTxtWriter> FWriter;
    int FColumnCount = 0;
    bool FOpened = false;
    bool FFailureReported = false;
    QSet<QString> FUsedNames;
    // The lock on the current item's bad file; absent when another run holds
    // it, and then this item leaves that file alone.
    std::unique_ptr<TFileLock> FLock;
};
