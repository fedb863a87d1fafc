/*
 * Creates wizard-page controls with the given object names and shared settings. The controls have
 * no parent, so they belong to whatever layout or widget they are added to.
 */
#include "ui_kit/UWizardPageKit.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace TWizardPageKit {

QComboBox *EditableCombo(const QString &name) {
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->setEditable(true);
    // NoInsert keeps typed text out of the item list while it can still be edited.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(260);
    return box;
}

QComboBox *ListCombo(const QString &name, const QStringList &items) {
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

QPushButton *Button(const QString &name, const QString &caption) {
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    // Without auto-default, a focused kit button does not become the dialog's Enter button; a
    // dialog that wants one calls setDefault itself.
    button->setAutoDefault(false);
    return button;
}

QTableWidget *Grid(const QString &name) {
    auto *grid = new QTableWidget;
    grid->setObjectName(name);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setDefaultSectionSize(24);
    return grid;
}

QLabel *Caption(const QString &text, QWidget *buddy) {
    auto *label = new QLabel(text);
    // The buddy takes focus when the label's shortcut, marked by an '&' in text, is pressed.
    label->setBuddy(buddy);
    return label;
}

} // namespace TWizardPageKit
