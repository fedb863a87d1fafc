#pragma once

#include "rows/UColumnType.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class TTableStruct;

// The row sink the conversion engine pours rows into: per row ClearValues,
// SetValue for every column in order, then Write, all between BeforeWork and
// AfterWork. Failures are exceptions; a sink keeps no row state across a
// failed row.
class TDataWriter {
public:
    TDataWriter() = default;
    TDataWriter(const TDataWriter &) = delete;
    TDataWriter &operator=(const TDataWriter &) = delete;
    virtual ~TDataWriter() = default;

    // The destination column names in write order; column i of the reader is column i here.
    virtual const QStringList &Columns() const = 0;
    virtual void BeforeWork() {}
    virtual void AfterWork() {}
    // What the sink has to say about the work BeforeWork started (where its
    // rows go, say), for the log; empty when nothing.
    virtual QString Notice() const { return QString(); }
    // The work after AfterWork is kept: a sink that wrote its rows aside puts
    // them in the destination's place. Returns what the log should say, or
    // empty; raises when the rows cannot take that place.
    virtual QString Commit() { return QString(); }
    // The work is given up (failed or stopped): a sink that wrote its rows
    // aside drops them, and the destination keeps what it held. Returns what
    // the log should say, or empty when no rows were set aside.
    virtual QString Rollback() { return QString(); }
    // The records in the place the sink writes into now (the place aside,
    // when it writes aside), for checking that its rows arrived; -1 when the
    // sink cannot count them. Raises when the destination fails to answer.
    virtual qint64 CountRecords() { return -1; }
    virtual void ClearValues() {}
    // The value is the reader's own buffer, valid only during the call: a sink
    // that keeps it copies it (QString copies share the data).
    virtual void SetValue(int index, const QString &value);
    // A NULL of the source; a sink that has no null stores the empty value.
    virtual void SetNull(int index) { SetValue(index, QString()); }
    // The source's column types in column order, told once the reader of an
    // item is open and before its first row.
    virtual void SetSourceTypes(const std::vector<TColumnType> & /*types*/) {}
    // Hands the row built since ClearValues to the destination. A sink that
    // sends rows in batches may keep it (see HeldRows) and report its fate at
    // Flush; a failure raised here belongs to this row alone.
    virtual void Write() {}

    // A row the destination refused when a batch was sent: its place among
    // the rows held (0 = the first row written since the last Flush).
    struct TRowFailure {
        int Slot = 0;
        QString Message;
    };
    // How many rows the sink may hold before they are sent; 1 (or less) sends
    // every row in Write. Sinks that never hold rows ignore it.
    virtual void SetBatchSize(int /*rows*/) {}
    // Rows handed to Write and not yet sent.
    virtual int HeldRows() const { return 0; }
    // The held rows should be sent now (the batch is full by count or bytes).
    virtual bool WantsFlush() const { return false; }
    // Sends the held rows and returns those the destination refused, each with
    // its own message; the others are written. Raises EDestinationLost when
    // the destination went away and the fate of the held rows is not known.
    virtual std::vector<TRowFailure> Flush() { return {}; }
    // How many dispatched batches may wait for Collect at once; 0 for a sink
    // that sends only in Flush.
    virtual int MaxBatchesOnTheirWay() const { return 0; }
    // Starts sending the held rows without waiting for the destination's
    // answer, so that the next rows can be read meanwhile; their fates come
    // from Collect. False, with nothing sent, when the sink cannot send in
    // the background after all. Collect every batch on its way before a Flush.
    virtual bool Dispatch() { return false; }
    // Waits for the oldest batch on its way and returns the rows the
    // destination refused, by their place in that batch; nothing when no
    // batch is on its way. Raises EDestinationLost as Flush does.
    virtual std::vector<TRowFailure> Collect() { return {}; }
    // Forgets the held rows without sending them (the destination is gone).
    virtual void DropHeld() {}
    virtual QString GetDesc() const { return QString(); }
    virtual bool NeedInitBySourceTableStruct() const { return true; }
    virtual void InitBySourceTableStruct(const TTableStruct & /*tableStruct*/) {}
    virtual bool NeedReadSourceSample() const { return false; }
    virtual void ReadSourceSample(const QList<QStringList> & /*rows*/) {}

    int WriteColumnCount() const { return static_cast<int>(Columns().size()); }
    // "DataWriter class " + class name + CR LF + " Desc: " + GetDesc.
    QString GetInfo() const;

    // The class name GetInfo shows; the dynamic type's own name.
    virtual QString ClassName() const;
};
