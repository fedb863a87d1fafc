#include "ui/UMainForm.h"

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Tallowmere"));
    resize(1024, 700);
}
