#pragma once

#include <QComboBox>

// A combo box that says when its list is about to drop down, so that the
// list can be filled just in time.
class TDropDownComboBox : public QComboBox {
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    void showPopup() override;

signals:
    void AboutToDropDown();
};
