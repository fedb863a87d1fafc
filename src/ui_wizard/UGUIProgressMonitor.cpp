/*
 * Shows a conversion's progress on a Qt progress bar and three labels. Attach must come first: the
 * widgets are held through QPointer, so a null or deleted one is skipped. SetTotal sets the scale
 * (-1 when unknown). Progress updates the bar, percent and status on each Step-th count, and
 * Finish fills the bar. Every bar value goes through BarValue.
 */
#include "ui_wizard/UGUIProgressMonitor.h"

#include "engine/UProgressText.h"
#include "engine/UTickCount.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <limits>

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

// Above the int range n is scaled: with FTotal twice INT_MAX, n equal to INT_MAX gives about
// INT_MAX / 2. Otherwise n is clamped to INT_MAX - 1, so SetPosition's value + 1 cannot overflow.
int TGUIProgressMonitor::BarValue(qint64 n) const {
    constexpr qint64 most = std::numeric_limits<int>::max();
    if (FTotal > most)
        return static_cast<int>(double(n) / double(FTotal) * double(most));
    return static_cast<int>(std::clamp<qint64>(n, 0, most - 1));
}

void TGUIProgressMonitor::SetTotal(qint64 n) {
    FTotal = n;
    FTotalNotKnown = n == -1;
    if (FBar) {
        // With the default minimum of 0, a maximum of 0 puts QProgressBar into its busy mode while
        // the total is unknown.
        FBar->setMaximum(FTotalNotKnown ? 0 : BarValue(n));
        FBar->repaint();
    }
}

void TGUIProgressMonitor::SetPosition(qint64 n) {
    if (!FBar)
        return;
    const int value = BarValue(n);
    // With no known total, the bar's end stays one step ahead of the position, so the bar never
    // looks full until Finish.
    if (FTotalNotKnown)
        FBar->setMaximum(value + 1);
    FBar->setValue(std::clamp(value, 0, FBar->maximum()));
    FBar->repaint();
}

void TGUIProgressMonitor::Progress(qint64 n) {
    // Counts that are not a multiple of Step are skipped, so per-row calls repaint only now and
    // then.
    if (n % Step != 0)
        return;
    SetPosition(n);
    if (FTotal > 0)
        SetLabel(FPercent, TProgressText::Percent(n, FTotal));
    const double elapsed = double(GetTickCountMs()) - StartTick;
    ShowStatus(TProgressText::Status(n, FTotalNotKnown ? -1 : FTotal, Noun, elapsed));
}

void TGUIProgressMonitor::Finish(qint64 n) {
    SetPosition(n);
    if (FTotalNotKnown && FBar) {
        // The maximum is at least 1, so n = 0 still ends with a full bar rather than the busy
        // mode.
        FBar->setMaximum(std::max(BarValue(n), 1));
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
    ShowStatus((FStatus ? FStatus->text() : QString()) + QStringLiteral("    ") + text);
}

void TGUIProgressMonitor::SetLabel(QLabel *label, const QString &text) {
    if (!label)
        return;
    label->setText(text);
    label->setToolTip(text);
    label->repaint();
}
