#pragma once

#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

// Small builders for the controls of wizard pages, each named by its
// component name so the page parts find it.
namespace TWizardPageKit {

QComboBox *EditableCombo(const QString &name);
QComboBox *ListCombo(const QString &name, const QStringList &items);
QPushButton *Button(const QString &name, const QString &caption);
QTableWidget *Grid(const QString &name);
QLabel *Caption(const QString &text, QWidget *buddy);

} // namespace TWizardPageKit
