/*
 * Binds a part's list of control names to the widgets of one page. The constructor keeps the
 * names, and Attach looks each one up on the page and stores it by name, which is what Control and
 * HasControl later read.
 */
#include "ui_wizard/UPartUIPackage.h"

#include <utility>

TPartUIPackage::TPartUIPackage(QString className, QStringList controlNames, QObject *parent)
    : QObject(parent), FClassName(std::move(className)), FControlNames(std::move(controlNames)) {
    setObjectName(FClassName);
}

void TPartUIPackage::Attach(QWidget *page) {
    FPage = page;
    // Clearing first means a part attached to a second page keeps none of the first page's
    // controls; if a name is missing, the controls found before it stay in the map when the error
    // is raised.
    FControls.clear();
    for (const QString &name : FControlNames) {
        // findChild searches all descendants by default, so a control nested inside group boxes or
        // panels is found too.
        auto *control = page->findChild<QWidget *>(name);
        if (!control)
            throw EError(QStringLiteral("Can not attach ") + FClassName + QStringLiteral(": no control ") +
                         name + QStringLiteral(" on ") + page->objectName());
        FControls.insert(name, control);
    }
}
