/*
 * Lays out the table source page: a three-column form with schema and Show Views on the first row
 * and table and View Data on the second, followed by the data grid and its note. NewPart names
 * only the schema, Show Views and table controls for the part package; View Data and the grid stay
 * outside it.
 */
#include "ui_wizard/UOpenTableDlg.h"

#include "ui_kit/UWizardPageKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace TWizardPageKit;

TOpenTableDlg::TOpenTableDlg(QWidget *parent) : TWizardDlg(parent) {
    setObjectName(QStringLiteral("TOpenTableDlg"));
    auto *schema = EditableCombo(QStringLiteral("cbbSourceSchema"));
    auto *views = new QCheckBox(QStringLiteral("Show Views"));
    views->setObjectName(QStringLiteral("chkShowViews"));
    auto *table = EditableCombo(QStringLiteral("cbbSourceTable"));
    auto *viewData = Button(QStringLiteral("btnViewData"), QStringLiteral("View Data..."));
    auto *form = new QGridLayout;
    form->addWidget(Caption(QStringLiteral("Schema"), schema), 0, 0);
    form->addWidget(schema, 0, 1);
    form->addWidget(views, 0, 2);
    form->addWidget(Caption(QStringLiteral("Table"), table), 1, 0);
    form->addWidget(table, 1, 1);
    form->addWidget(viewData, 1, 2);
    // Only the combo column stretches, so the captions and the right-hand controls keep their
    // natural widths.
    form->setColumnStretch(1, 1);
    WorkLayout()->addLayout(form);
    // Stretch 1 gives the grid all spare height.
    WorkLayout()->addWidget(Grid(QStringLiteral("grdData")), 1);
    auto *note = new QLabel(QStringLiteral("Max show 10 records in this grid"));
    note->setObjectName(QStringLiteral("lblDataNote"));
    WorkLayout()->addWidget(note);
}

std::unique_ptr<TPartUIPackage> TOpenTableDlg::NewPart() {
    return std::make_unique<TPartUIPackage>(QStringLiteral("TableSourceUIPackage"),
                                            QStringList{QStringLiteral("cbbSourceSchema"),
                                                        QStringLiteral("chkShowViews"),
                                                        QStringLiteral("cbbSourceTable")});
}
