#pragma once

#include <QString>

// Shows one entry per item of a session of several items (a grid row, or a
// count of items on a monitor). The executor reports each item through it.
class TBatchOutputer {
public:
    TBatchOutputer() = default;
    TBatchOutputer(const TBatchOutputer &) = delete;
    TBatchOutputer &operator=(const TBatchOutputer &) = delete;
    virtual ~TBatchOutputer() = default;

    virtual void SetSource(const QString &name) = 0;
    // "Success", "Partly" or "Failed"; "Skipped" for a selected item that
    // the session's maps leave out.
    virtual void SetState(const QString &state) = 0;
    virtual void SetCount(int n) = 0;
    virtual void SetDest(const QString &name) = 0;
    virtual void Start() = 0;
    virtual void SetItemCount(int n) = 0;
    virtual void ShowTotal(qint64 n) = 0;
    virtual void ShowMessage(const QString &text) = 0;
};
