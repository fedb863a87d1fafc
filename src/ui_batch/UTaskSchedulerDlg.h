#pragma once

#include "platform/UCrontab.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTimeEdit;
class QTreeWidget;

// "Task Scheduler": the tasks the program scheduled for this user (name,
// schedule, batch file), and a new task: a batch file to run daily, weekly
// or monthly at a time. Kept in the user's crontab.
class TTaskSchedulerDlg : public QDialog {
    Q_OBJECT

public:
    explicit TTaskSchedulerDlg(QWidget *parent = nullptr);

    // Fills the new task's batch file and proposes its name.
    void PrepareTask(const QString &batchFile);
    // Reads the program's tasks again.
    void Reload();
    // "Add Task": schedules the new task; false with a message when a field is missing.
    bool AddClicked();
    // "Remove Task": asks, then removes the selected task.
    bool RemoveClicked();

    void SetTaskName(const QString &name);
    void SetBatchFile(const QString &fileName);
    void SetSchedule(const TTaskSchedule &schedule);
    TScheduledTask NewTask() const;
    const QList<TScheduledTask> &Tasks() const { return FTasks; }
    QTreeWidget &TaskList() const { return *FList; }

private:
    QWidget *BuildNewTask();
    void KindChanged();

    TCrontab FCrontab;
    QList<TScheduledTask> FTasks;
    QTreeWidget *FList = nullptr;
    QLineEdit *FName = nullptr;
    QLineEdit *FBatchFile = nullptr;
    QComboBox *FKind = nullptr;
    QTimeEdit *FTime = nullptr;
    QComboBox *FWeekday = nullptr;
    QSpinBox *FMonthDay = nullptr;
    QLabel *FDayLabel = nullptr;
};
