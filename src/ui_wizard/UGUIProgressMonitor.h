#pragma once

#include "engine/UProgressMonitor.h"

#include <QPointer>

class QLabel;
class QProgressBar;

// The monitor of a wizard's convert page: a progress bar, a status label, a
// percent label and an error label, repainted at once on every change because
// the conversion keeps the main thread busy between rows.
class TGUIProgressMonitor : public TProgressMonitor {
public:
    // Keeps the controls (not owned), shows errors in blue, noun "records", Reset.
    void Attach(QProgressBar *bar, QLabel *status, QLabel *percent, QLabel *error);

    void SetTotal(qint64 n) override;
    void Progress(qint64 n) override;
    void Finish(qint64 n) override;
    void Reset() override;
    void ShowError(const QString &text) override;
    void ShowStatus(const QString &text) override;
    void AppendStatus(const QString &text);

    qint64 Total() const { return FTotal; }
    bool TotalNotKnown() const { return FTotalNotKnown; }

private:
    void SetPosition(qint64 n);
    // The bar counts in ints: totals beyond them are scaled down.
    int BarValue(qint64 n) const;
    static void SetLabel(QLabel *label, const QString &text);

    QPointer<QProgressBar> FBar;
    QPointer<QLabel> FStatus;
    QPointer<QLabel> FPercent;
    QPointer<QLabel> FError;
    qint64 FTotal = 0;
    bool FTotalNotKnown = false;
};
