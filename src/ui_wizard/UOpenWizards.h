#pragma once

#include <memory>
#include <vector>

class TConvertWizard;

// The wizards the user has open. A wizard lives on its own beside the main
// window (nobody waits for it): it is kept here from its first page on and
// freed once its last page has closed.
namespace TOpenWizards {

TConvertWizard &Keep(std::unique_ptr<TConvertWizard> wizard);
std::vector<TConvertWizard *> All();
// Closes every wizard as its pages' Close would (a changed session is
// offered for saving); false when one stays open.
bool CloseAll();
// Frees every wizard without a word (the program ends; windows go before the
// application object does).
void FreeAll();

} // namespace TOpenWizards
