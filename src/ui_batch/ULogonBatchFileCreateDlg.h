#pragma once

#include "batch/ULogonBatchOptions.h"

#include <QDialog>

#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TLogonBatchFileCreator;

// "Create Batch File": the two logons (passwords masked), the session file
// to run, the log and batch file names, and whether to schedule the new
// batch file right away.
class TLogonBatchFileCreateDlg : public QDialog {
    Q_OBJECT

public:
    TLogonBatchFileCreateDlg(TLogonBatchFileCreator &creator, const QString &sessionFile,
                             QWidget *parent = nullptr);

    void SetSessionFile(const QString &fileName);
    void SetLogFile(const QString &fileName);
    void SetBatchFile(const QString &fileName);
    QString SessionFile() const;
    QString LogFile() const;
    QString BatchFile() const;
    QString SourceText() const;
    QString TargetText() const;
    QString SourceCaption() const;
    QString TargetCaption() const;

    // "OK": checks, creates, says "File X Created." and opens the batch file.
    bool OkClicked();
    // "Create && Schedule Task": the same, then the scheduler with the new batch file.
    bool CreateAndScheduleClicked();

    // The scheduler's window; replaced by tests, which open no modal window.
    using TScheduler = std::function<void(const QString &batchFile)>;
    void SetScheduler(TScheduler scheduler) { FScheduler = std::move(scheduler); }

private:
    bool Create();
    QWidget *LogonPanel(const QString &caption, const QString &text, QLabel *&label, const char *name);
    QLineEdit *FileRow(QGridLayout *grid, int row, const QString &caption, const char *name,
                       const std::function<QString()> &browse);
    void SessionFileChosen(const QString &fileName);

    TLogonBatchOptions FOptions;
    QLabel *FSource = nullptr;
    QLabel *FTarget = nullptr;
    QString FSourceCaption;
    QString FTargetCaption;
    QLineEdit *FSessionFile = nullptr;
    QLineEdit *FLogFile = nullptr;
    QLineEdit *FBatchFile = nullptr;
    TScheduler FScheduler;
};
