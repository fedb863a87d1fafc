/*
 * Shows a TStatusLine as bold text coloured by its tone and keeps the line so Status() can return
 * it.
 */
#include "ui_logon/UStatusLabel.h"

#include <QApplication>

TStatusLabel::TStatusLabel(QWidget *parent) : QLabel(parent) {
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void TStatusLabel::SetStatus(const TStatusLine &status) {
    FStatus = status;
    setText(status.Text);
    QPalette colours = palette();
    // The neutral colour comes from the application palette, not the label's own, so an earlier
    // green or red does not carry over.
    QColor colour = QApplication::palette().color(QPalette::WindowText);
    if (status.Tone == TStatusTone::Success)
        colour = QColor(0, 128, 0);
    else if (status.Tone == TStatusTone::Failure)
        colour = QColor(192, 0, 0);
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
    // The text shows before a connect that keeps the event loop waiting.
    repaint();
}
