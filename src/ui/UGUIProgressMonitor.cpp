/*
 * Shows conversion progress on controls attached from outside: a bar, a status label, a percent
 * label and an error label, any of which may be null. SetTotal decides whether the bar has a fixed
 * maximum or grows with the position. Progress updates the display every Step rows, and Finish
 * completes it. Each control is checked before use, so a missing or deleted one is skipped.
 */
#include "ui/UGUIProgressMonitor.h"

#include "engine/UProgressText.h"
#include "engine/UTickCount.h"

#include <QLabel>
#include <QProgressBar>

void TGUIProgressMonitor::Attach(QProgressBar *bar, QLabel *status, QLabel *percent, QLabel *error) {
    FBar = bar;
    FStatus = status;
    FPercent = percent;
    FError = error;
    if (FError)
        FError->setStyleSheet(QStringLiteral("color: #0000FF;"));
    Noun = QStringLiteral("records");
    Reset();
}

void TGUIProgressMonitor::SetTotal(int n) {
    FTotal = n;
    // A total of -1 means unknown, and the bar then gets maximum 0 until positions arrive.
    FTotalNotKnown = n == -1;
    if (FBar) {
        FBar->setMaximum(FTotalNotKnown ? 0 : n);
        FBar->repaint();
    }
}

void TGUIProgressMonitor::SetPosition(int n) {
    if (!FBar)
        return;
    // With an unknown total the maximum stays one ahead of the position, so position 40 gives
    // maximum 41 and the bar never shows full before Finish.
    if (FTotalNotKnown)
        FBar->setMaximum(n + 1);
    FBar->setValue(std::clamp(n, 0, FBar->maximum()));
    FBar->repaint();
}

void TGUIProgressMonitor::Progress(int n) {
    // Only every Step-th row updates the display. With a Step of 100, rows 100 and 200 show and
    // row 150 does not.
    if (n % Step != 0)
        return;
    SetPosition(n);
    if (FTotal > 0)
        SetLabel(FPercent, TProgressText::Percent(n, FTotal));
    // Milliseconds elapsed since StartTick feed the status text.
    const double elapsed = double(GetTickCountMs()) - StartTick;
    ShowStatus(TProgressText::Status(n, FTotalNotKnown ? -1 : FTotal, Noun, elapsed));
}

void TGUIProgressMonitor::Finish(int n) {
    SetPosition(n);
    // An unknown total is settled at n, with at least 1, and the bar is filled, so a run of zero
    // rows still ends full.
    if (FTotalNotKnown && FBar) {
        FBar->setMaximum(std::max(n, 1));
        FBar->setValue(FBar->maximum());
        FBar->repaint();
    }
    if (FTotal > 0)
        SetLabel(FPercent, TProgressText::Percent(n, FTotal));
}

void TGUIProgressMonitor::Reset() {
    if (FBar) {
        FBar->setValue(0);
        FBar->repaint();
    }
    SetLabel(FStatus, {});
    SetLabel(FPercent, {});
    SetLabel(FError, {});
}

void TGUIProgressMonitor::ShowError(const QString &text) {
    SetLabel(FError, text);
}

void TGUIProgressMonitor::ShowStatus(const QString &text) {
    SetLabel(FStatus, text);
}

void TGUIProgressMonitor::AppendStatus(const QString &text) {
    // The new text is appended after four spaces to whatever status is shown.
    ShowStatus((FStatus ? FStatus->text() : QString()) + QStringLiteral("    ") + text);
}

void TGUIProgressMonitor::SetLabel(QLabel *label, const QString &text) {
    if (!label)
        return;
    label->setText(text);
    label->setToolTip(text);
    label->repaint();
}
