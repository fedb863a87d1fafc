/*
 * A dialog that lists the tasks kept in TCrontab and adds or removes them. FTasks and the list
 * rows stay one to one, because Reload refills both from FCrontab.List() in the same order. A
 * selected row index is therefore an index into FTasks. NewTask reads the New Task form into a
 * TScheduledTask, mapping the kind combo index to TTaskSchedule::TKind by value. Every crontab
 * change runs inside TWindowAction::Run and is followed by Reload.
 */
#include "ui_batch/UTaskSchedulerDlg.h"

#include "ui_kit/UDialogService.h"
#include "ui_kit/UWindowAction.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TTaskSchedulerDlg::TTaskSchedulerDlg(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TTaskSchedulerDlg"));
    setWindowTitle(QStringLiteral("Task Scheduler"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Tasks scheduled by Tallowmere:")));
    FList = new QTreeWidget;
    FList->setObjectName(QStringLiteral("lvTasks"));
    FList->setRootIsDecorated(false);
    FList->setHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Schedule"), QStringLiteral("Batch File")});
    // Columns follow the width of their longest text.
    FList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(FList, 1);
    auto *remove = new QPushButton(QStringLiteral("Remove Task"));
    remove->setObjectName(QStringLiteral("btnRemove"));
    // Enter never removes a task: without this the dialog would make the
    // first button it finds, this one, its default.
    remove->setAutoDefault(false);
    connect(remove, &QPushButton::clicked, this, [this] { RemoveClicked(); });
    auto *removeRow = new QHBoxLayout;
    removeRow->addStretch();
    removeRow->addWidget(remove);
    layout->addLayout(removeRow);
    layout->addWidget(BuildNewTask());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(760, 520);
    // Runs last, after BuildNewTask, so every widget Reload and later handlers use already exists.
    TWindowAction::Run([this] { Reload(); });
}

QWidget *TTaskSchedulerDlg::BuildNewTask() {
    auto *box = new QGroupBox(QStringLiteral("New Task"));
    auto *form = new QFormLayout(box);
    FName = new QLineEdit;
    FName->setObjectName(QStringLiteral("edtName"));
    form->addRow(QStringLiteral("Name:"), FName);
    FBatchFile = new QLineEdit;
    FBatchFile->setObjectName(QStringLiteral("edtBatchFile"));
    auto *browse = new QToolButton;
    browse->setText(QStringLiteral("..."));
    // The dialog opens in the folder of the batch file typed so far. Choosing a file also replaces
    // the task name through PrepareTask.
    connect(browse, &QToolButton::clicked, this, [this] {
        const QString chosen = TDialogService::Instance().OpenFileName(
            QStringLiteral("Batch File"), QStringLiteral("Batch files (*.sh *.bat)"),
            QFileInfo(FBatchFile->text()).path());
        if (!chosen.isEmpty())
            PrepareTask(chosen);
    });
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(FBatchFile);
    fileRow->addWidget(browse);
    form->addRow(QStringLiteral("Batch File:"), fileRow);
    FKind = new QComboBox;
    FKind->setObjectName(QStringLiteral("cbbKind"));
    // Item order must match the TTaskSchedule::TKind values, because NewTask and SetSchedule cast
    // between the index and the kind: 0 Daily, 1 Weekly, 2 Monthly.
    FKind->addItems({QStringLiteral("Daily"), QStringLiteral("Weekly"), QStringLiteral("Monthly")});
    // Defaults to 02:00 and shows hours and minutes only.
    FTime = new QTimeEdit(QTime(2, 0));
    FTime->setObjectName(QStringLiteral("edtTime"));
    FTime->setDisplayFormat(QStringLiteral("HH:mm"));
    FWeekday = new QComboBox;
    FWeekday->setObjectName(QStringLiteral("cbbWeekday"));
    // Days 1 to 7, with QLocale's 1 being Monday, stored as item data. SetSchedule relies on index
    // = day − 1, for example Wednesday (3) at index 2.
    for (int day = 1; day <= 7; ++day)
        FWeekday->addItem(QLocale(QLocale::English).dayName(day), day);
    FMonthDay = new QSpinBox;
    FMonthDay->setObjectName(QStringLiteral("edtMonthDay"));
    FMonthDay->setRange(1, 31);
    auto *when = new QHBoxLayout;
    when->addWidget(FKind);
    when->addWidget(new QLabel(QStringLiteral("at")));
    when->addWidget(FTime);
    FDayLabel = new QLabel;
    when->addWidget(FDayLabel);
    when->addWidget(FWeekday);
    when->addWidget(FMonthDay);
    when->addStretch();
    form->addRow(QStringLiteral("Runs:"), when);
    // The signal fires only on later changes, so KindChanged() is also called once below to set
    // the starting visibility.
    connect(FKind, &QComboBox::currentIndexChanged, this, &TTaskSchedulerDlg::KindChanged);
    auto *add = new QPushButton(QStringLiteral("Add Task"));
    add->setObjectName(QStringLiteral("btnAdd"));
    connect(add, &QPushButton::clicked, this, [this] { AddClicked(); });
    auto *addRow = new QHBoxLayout;
    addRow->addStretch();
    addRow->addWidget(add);
    form->addRow(QString(), addRow);
    KindChanged();
    return box;
}

// Daily shows no day field. Weekly shows "on" and the weekday combo. Monthly shows "on day" and
// the day-of-month spin box.
void TTaskSchedulerDlg::KindChanged() {
    FWeekday->setVisible(FKind->currentIndex() == 1);
    FMonthDay->setVisible(FKind->currentIndex() == 2);
    FDayLabel->setText(FKind->currentIndex() == 1 ? QStringLiteral("on") : QStringLiteral("on day"));
    FDayLabel->setVisible(FKind->currentIndex() != 0);
}

// Proposes the file name without its path and last suffix as the task name. For example,
// "/jobs/nightly.load.sh" gives "nightly.load".
void TTaskSchedulerDlg::PrepareTask(const QString &batchFile) {
    FBatchFile->setText(batchFile);
    FName->setText(QFileInfo(batchFile).completeBaseName());
}

void TTaskSchedulerDlg::SetTaskName(const QString &name) {
    FName->setText(name);
}
void TTaskSchedulerDlg::SetBatchFile(const QString &fileName) {
    FBatchFile->setText(fileName);
}

void TTaskSchedulerDlg::SetSchedule(const TTaskSchedule &schedule) {
    FKind->setCurrentIndex(static_cast<int>(schedule.Kind));
    FTime->setTime(schedule.At);
    FWeekday->setCurrentIndex(schedule.DayOfWeek - 1);
    FMonthDay->setValue(schedule.DayOfMonth);
}

TScheduledTask TTaskSchedulerDlg::NewTask() const {
    TScheduledTask task;
    task.Name = FName->text().trimmed();
    task.BatchFile = FBatchFile->text().trimmed();
    task.Schedule.Kind = static_cast<TTaskSchedule::TKind>(FKind->currentIndex());
    // Seconds and milliseconds are dropped, so only hours and minutes reach the schedule.
    task.Schedule.At = QTime(FTime->time().hour(), FTime->time().minute());
    // Read from the item data, not the index, so Monday is 1.
    task.Schedule.DayOfWeek = FWeekday->currentData().toInt();
    task.Schedule.DayOfMonth = FMonthDay->value();
    return task;
}

void TTaskSchedulerDlg::Reload() {
    FList->clear();
    FTasks.clear();
    FTasks = FCrontab.List();
    // Rows are created in FTasks order, which keeps the row index equal to the FTasks index that
    // RemoveClicked relies on.
    for (const TScheduledTask &task : std::as_const(FTasks))
        new QTreeWidgetItem(FList, {task.Name, task.Schedule.Description(), task.BatchFile});
}

// The trimmed name and batch file must both be non-empty. An existing task with the same name
// needs confirmation; declining leaves the crontab untouched and returns false. On success the
// task goes to the crontab and the list is reloaded.
bool TTaskSchedulerDlg::AddClicked() {
    const TScheduledTask task = NewTask();
    if (task.Name.isEmpty()) {
        TDialogService::Instance().ShowMessage(QStringLiteral("Please enter a task name."));
        return false;
    }
    if (task.BatchFile.isEmpty()) {
        TDialogService::Instance().ShowMessage(QStringLiteral("Please enter batch file name."));
        return false;
    }
    for (const TScheduledTask &existing : std::as_const(FTasks))
        if (existing.Name == task.Name &&
            !TDialogService::Instance().Confirm(QStringLiteral("Replace the task ") + task.Name +
                                                QStringLiteral("?")))
            return false;
    return TWindowAction::Run([this, &task] {
        FCrontab.Add(task);
        Reload();
    });
}

bool TTaskSchedulerDlg::RemoveClicked() {
    // With no current item, indexOfTopLevelItem returns −1, so the range check catches a missing
    // selection as well as a row without a matching entry in FTasks.
    const int row = FList->indexOfTopLevelItem(FList->currentItem());
    if (row < 0 || row >= FTasks.size()) {
        TDialogService::Instance().ShowMessage(QStringLiteral("Please select a task."));
        return false;
    }
    // The name is copied before removal, because Reload replaces FTasks.
    const QString name = FTasks[row].Name;
    if (!TDialogService::Instance().Confirm(QStringLiteral("Remove the task ") + name + QStringLiteral("?")))
        return false;
    return TWindowAction::Run([this, &name] {
        FCrontab.Remove(name);
        Reload();
    });
}
