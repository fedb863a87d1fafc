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

    void SetTotal(int n) override;
    void Progress(int n) override;
    void Finish(int n) override;
    void Reset() override;
    void ShowError(const QString &text) override;
    void ShowStatus(const QString &text) override;
    void AppendStatus(const QString &text);

    int Total() const { return FTotal; }
    bool TotalNotKnown() const { return FTotalNotKnown; }

private:
    void SetPosition(int n);
    static void SetLabel(QLabel *label, const QString &text);

    QPointer<QProgressBar> FBar;
    QPointer<QLabel> FStatus;
    QPointer<QLabel> FPercent;
    QPointer<QLabel> FError;
    int FTotal = 0;
    bool FTotalNotKnown = false;
};
