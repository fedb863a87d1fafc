/*
 * Builds the target page of a one-collection session and the two parts that controllers attach to
 * it. The constructor names every control, and NewPart and NewFieldMapPart list those same names,
 * so the two must stay in step or Attach raises. The upper form holds the collection and the load
 * type; the group box below holds the columns grid and its buttons.
 */
#include "ui_wizard/USetMongoCollectionDlg.h"

#include "ui_kit/UWizardPageKit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace TWizardPageKit;

TSetMongoCollectionDlg::TSetMongoCollectionDlg(QWidget *parent) : TWizardDlg(parent) {
    setObjectName(QStringLiteral("TSetMongoCollectionDlg"));
    auto *collection = EditableCombo(QStringLiteral("cbbDestCollection"));
    auto *loadType =
        ListCombo(QStringLiteral("cbbLoadType"), {QStringLiteral("Append"), QStringLiteral("Replace")});
    auto *form = new QGridLayout;
    form->addWidget(Caption(QStringLiteral("Collection"), collection), 0, 0);
    form->addWidget(collection, 0, 1);
    form->addWidget(Caption(QStringLiteral("Load Type "), loadType), 1, 0);
    // Left-aligned, so the short load type combo keeps its own width while the collection combo
    // fills the stretched column 1.
    form->addWidget(loadType, 1, 1, Qt::AlignLeft);
    form->setColumnStretch(1, 1);
    WorkLayout()->addLayout(form);

    auto *map = new QGroupBox(QStringLiteral("Columns Map"));
    auto *mapLayout = new QVBoxLayout(map);
    // The stretch of 1 gives the grid the group box's spare height, and the group box takes the
    // page's spare height in turn.
    mapLayout->addWidget(Grid(QStringLiteral("grdFields")), 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button(QStringLiteral("btnSelectAll"), QStringLiteral("Select All")));
    buttons->addWidget(Button(QStringLiteral("btnSelectNone"), QStringLiteral("Select None")));
    buttons->addStretch(1);
    buttons->addWidget(Button(QStringLiteral("btnMapFields"), QStringLiteral("Map Fields...")));
    mapLayout->addLayout(buttons);
    WorkLayout()->addWidget(map, 1);
}

std::unique_ptr<TPartUIPackage> TSetMongoCollectionDlg::NewPart() {
    return std::make_unique<TPartUIPackage>(
        QStringLiteral("MongoCollectionDestUIPackage"),
        QStringList{QStringLiteral("cbbDestCollection"), QStringLiteral("cbbLoadType")});
}

std::unique_ptr<TPartUIPackage> TSetMongoCollectionDlg::NewFieldMapPart() {
    return std::make_unique<TPartUIPackage>(
        QStringLiteral("FieldMapUIPackage"),
        QStringList{QStringLiteral("grdFields"), QStringLiteral("btnSelectAll"),
                    QStringLiteral("btnSelectNone"), QStringLiteral("btnMapFields")});
}
