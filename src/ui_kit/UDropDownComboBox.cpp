/*
 * Emits AboutToDropDown before the base class opens the list, so a handler can fill the items
 * before they are shown.
 */
#include "ui_kit/UDropDownComboBox.h"

void TDropDownComboBox::showPopup() {
    emit AboutToDropDown();
    QComboBox::showPopup();
}
