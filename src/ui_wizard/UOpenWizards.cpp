/*
 * Owns every open conversion wizard in a function-local static vector. Keep stores a wizard and
 * arranges for it to be released after its last page closes. CloseAll and FreeAll empty the list
 * early. All hands out raw pointers that stay valid only until their wizard is released.
 */
#include "ui_wizard/UOpenWizards.h"

#include "ui_wizard/UConvertWizard.h"

#include <QDialog>
#include <QTimer>

#include <algorithm>

namespace TOpenWizards {

namespace {

std::vector<std::unique_ptr<TConvertWizard>> &Wizards() {
    static std::vector<std::unique_ptr<TConvertWizard>> wizards;
    return wizards;
}

void Release(TConvertWizard *wizard) {
    auto &wizards = Wizards();
    const auto found = std::find_if(wizards.begin(), wizards.end(),
                                    [wizard](const auto &kept) { return kept.get() == wizard; });
    if (found != wizards.end())
        wizards.erase(found);
}

} // namespace

TConvertWizard &Keep(std::unique_ptr<TConvertWizard> wizard) {
    TConvertWizard *kept = wizard.get();
    for (const auto &page : kept->Pages())
        QObject::connect(page.get(), &QDialog::finished, page.get(), [kept] {
            // Freed after the closing page has finished handling its close.
            if (!kept->IsOpen())
                QTimer::singleShot(0, [kept] {
                    if (!kept->IsOpen())
                        Release(kept);
                });
        });
    Wizards().push_back(std::move(wizard));
    return *kept;
}

std::vector<TConvertWizard *> All() {
    std::vector<TConvertWizard *> all;
    for (const auto &wizard : Wizards())
        all.push_back(wizard.get());
    return all;
}

bool CloseAll() {
    bool allClosed = true;
    // The loop runs over a copy from All, because Release erases from the vector during the loop.
    for (TConvertWizard *wizard : All()) {
        if (TWizardDlg *page = wizard->CurrentPage())
            page->close();
        if (wizard->IsOpen())
            allClosed = false;
        else
            Release(wizard);
    }
    return allClosed;
}

void FreeAll() {
    Wizards().clear();
}

} // namespace TOpenWizards
