#pragma once

#include <QMainWindow>

// The main window: the host of the logons, object trees, child windows and
// wizard actions.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
};
