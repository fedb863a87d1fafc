#pragma once

#include <QDialog>

class QPlainTextEdit;

// "Log": the program's in-memory debug log, newest line last.
class TLogViewForm : public QDialog {
    Q_OBJECT

public:
    explicit TLogViewForm(QWidget *parent = nullptr);

    void Reload();
    QString Text() const;

private:
    QPlainTextEdit *FText = nullptr;
};
