#pragma once

// A wizard over the in-memory databases: its own factory, session manager and
// wizard context, and helpers that act on the pages as a user does.
#include "ScriptedDialogService.h"
#include "support/MemoryAccess.h"

#include "session/UBrackenlySessionObjectFactory.h"
#include "session/USessionManager.h"
#include "ui_logic/UWizardContext.h"
#include "ui_wizard/UConvertWizard.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include <memory>

namespace wizardtest {

class TWizardFixture {
public:
    TWizardFixture();
    ~TWizardFixture();

    std::unique_ptr<TConvertWizard> NewWizard(const QString &convertType);

    memaccess::TMemoryAccessScope Access;
    TBrackenlySessionObjectFactory Factory;
    TSessionManager Manager;
    TScopedDialogService Dialogs;
    TWizardContext Previous;
};

template <class T> T *Find(QWidget *page, const char *name) {
    return page->findChild<T *>(QString::fromLatin1(name));
}
// Picks or types a combo's text and finishes the edit, as a user does.
void Choose(QWidget *page, const char *combo, const QString &text);
void Click(QWidget *page, const char *button);
// The "Collection Field" of a field map row.
QComboBox *FieldCell(QWidget *page, int row);
QStringList FieldNames(QWidget *page);
QString Output(const TConvertWizard &wizard);
// Lets the window's thread run until the wizard's conversion has ended and
// shown everything; false when it did not end in time.
bool WaitForRun(const TConvertWizard &wizard);

} // namespace wizardtest
