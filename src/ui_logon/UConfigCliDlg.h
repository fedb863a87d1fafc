#pragma once

#include <QDialog>

class QLineEdit;

// "Configure DB2 CLI Driver": the folder the DB2 CLI driver is installed in.
class TConfigCliDlg : public QDialog {
    Q_OBJECT

public:
    explicit TConfigCliDlg(QWidget *parent = nullptr);

    QString Folder() const;
    void SetFolder(const QString &folder);
    // "OK": refuses a blank folder, else stores it and closes.
    void OkClicked();

private:
    void Browse();

    QLineEdit *FFolder = nullptr;
};
