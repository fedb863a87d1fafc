#include "ui_logon/ULogonFormMode.h"

#include <QPushButton>
#include <QWidget>

namespace TLogonFormMode {

void Apply(QWidget &form, TFormUseMode mode, QPushButton &connect, QWidget &status, QWidget &help) {
    connect.setText(TLogonTexts::ConnectButton(mode));
    if (mode == TFormUseMode::fumConfig)
        connect.setMinimumWidth(connect.sizeHint().width() + 16);
    if (mode == TFormUseMode::fumSingleLogon)
        form.setWindowTitle(QStringLiteral("Logon - Tallowmere"));
    const bool connects = mode != TFormUseMode::fumSwitchLogon;
    connect.setVisible(connects);
    status.setVisible(connects);
    // A page of the combined logon window shares that window's help button.
    help.setVisible(connects && mode != TFormUseMode::fumMultiLogon);
    // Room for a recent logon's full name.
    form.setMinimumWidth(440);
}

} // namespace TLogonFormMode
