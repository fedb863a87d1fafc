#pragma once

#include "ui_logic/UFormUseMode.h"

class QPushButton;
class QWidget;

// What a logon window shows in each of the ways it is used: the connect
// button's caption, whether it and the status line are there, the help
// button, the title of a window of its own.
namespace TLogonFormMode {

void Apply(QWidget &form, TFormUseMode mode, QPushButton &connect, QWidget &status, QWidget &help);

} // namespace TLogonFormMode
