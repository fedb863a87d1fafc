#pragma once

#include "ui_logic/UFormUseMode.h"

#include <QLabel>

// The status line of a logon window: plain text in the window's text colour,
// success in green, failure in red.
class TStatusLabel : public QLabel {
    Q_OBJECT

public:
    explicit TStatusLabel(QWidget *parent = nullptr);

    void SetStatus(const TStatusLine &status);
    TStatusLine Status() const { return FStatus; }

private:
    TStatusLine FStatus;
};
