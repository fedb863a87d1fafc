#pragma once

#include <QDialog>

class QPlainTextEdit;

// "Database Information": the system and the versions of both servers, as
// the application object describes them, ready to copy into a report.
class TBrackenlyInfoDlg : public QDialog {
    Q_OBJECT

public:
    explicit TBrackenlyInfoDlg(QWidget *parent = nullptr);

    QString Text() const;

private:
    QPlainTextEdit *FText = nullptr;
};
