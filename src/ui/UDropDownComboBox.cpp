/*
 * Signals AboutToDropDown before the list opens, so listeners can refill it.
 */
#include "ui/UDropDownComboBox.h"

void TDropDownComboBox::showPopup() {
    emit AboutToDropDown();
    QComboBox::showPopup();
}
