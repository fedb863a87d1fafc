#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
struct TSessionSaveRequest;

// "Save Session": the session file name with a browse button, the session's
// description and "OK", "Save && Make Batch File", "Cancel". Both save
// buttons check the name by the save dialog's rules and keep the dialog open
// while it is refused.
class TSessionSaveDlg : public QDialog {
public:
    explicit TSessionSaveDlg(TSessionSaveRequest &request, QWidget *parent = nullptr);

    // Checks the typed name; on acceptance the request holds the final name
    // and whether the batch button was used.
    bool Accept(bool makeBatchFile);

private:
    void Browse();

    TSessionSaveRequest &FRequest;
    QLineEdit *FFileName;
};
