/*
 * Sets up a conversion wizard over in-memory sessions and drives its pages the way a user would.
 * The fixture makes its own factory the global session factory and installs a wizard context that
 * points at its factory and manager. It keeps the context it replaced, so the destructor can
 * restore it before clearing the factory. The free helpers find page children by object name and
 * then pick combo text, click buttons, read the field grid or output, or wait for a run to end.
 */
#include "WizardTestSupport.h"

#include "session/UConvertSessionObjectFactory.h"
#include "ui_wizard/UConvertWizardLauncher.h"
#include "ui_wizard/UOutputDlg.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest/QTest>

namespace wizardtest {

TWizardFixture::TWizardFixture() {
    TConvertSessionObjectFactory::SetInstance(&Factory);
    TWizardContext context;
    context.Sessions = &Factory;
    context.Manager = &Manager;
    // Always reports the source as connected.
    context.SourceConnectedQuery = [] { return true; };
    // Install hands back the context it replaces, and the destructor puts it back.
    Previous = TWizardContext::Install(context);
}

TWizardFixture::~TWizardFixture() {
    TWizardContext::Install(Previous);
    TConvertSessionObjectFactory::SetInstance(nullptr);
}

std::unique_ptr<TConvertWizard> TWizardFixture::NewWizard(const QString &convertType) {
    return TConvertWizardLauncher::CreateWizard(convertType);
}

void Choose(QWidget *page, const char *combo, const QString &text) {
    auto *box = Find<QComboBox>(page, combo);
    const int index = box->findText(text);
    if (index >= 0) {
        box->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, so it is emitted by hand as a user's pick
        // would.
        emit box->activated(index);
        return;
    }
    // Text that is not in the list is typed in instead. The edit only counts as finished on an
    // editable combo.
    box->setCurrentText(text);
    if (box->lineEdit())
        emit box->lineEdit()->editingFinished();
}

void Click(QWidget *page, const char *button) {
    Find<QPushButton>(page, button)->click();
}

QComboBox *FieldCell(QWidget *page, int row) {
    return qobject_cast<QComboBox *>(Find<QTableWidget>(page, "grdFields")->cellWidget(row, 2));
}

QStringList FieldNames(QWidget *page) {
    QStringList names;
    auto *grid = Find<QTableWidget>(page, "grdFields");
    for (int r = 0; r < grid->rowCount(); ++r)
        names.append(FieldCell(page, r)->currentText());
    return names;
}

QString Output(const TConvertWizard &wizard) {
    return Find<QPlainTextEdit>(&wizard.ConvertPage(), "memOutput")->toPlainText();
}

bool WaitForRun(const TConvertWizard &wizard) {
    // Processes events while it polls, for up to 60 seconds.
    return QTest::qWaitFor([&wizard] { return !wizard.Running(); }, 60000);
}

} // namespace wizardtest
