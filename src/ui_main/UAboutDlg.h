#pragma once

#include <QDialog>

// "About": the program's name, version and what it is for.
class TAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit TAboutDlg(QWidget *parent = nullptr);
};
