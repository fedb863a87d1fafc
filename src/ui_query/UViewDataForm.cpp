/*
 * Shows a source table in a read-only grid that grows in batches. Open builds a forward-only query
 * and loads the first batch. FetchMore then appends up to RowsPerFetch further rows whenever the
 * grid is scrolled to the bottom or a navigation button goes past the loaded rows. The query stays
 * open until the window closes.
 */
#include "ui_query/UViewDataForm.h"

#include "dal/UDBQuery.h"
#include "options/USourceAccess.h"
#include "source/UDBDictionary.h"
#include "ui_kit/UDataGrid.h"
#include "ui_kit/UWizardPageKit.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

TViewDataForm::TViewDataForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TViewDataForm"));
    setWindowTitle(QStringLiteral("View Data"));
    FGrid = TWizardPageKit::Grid(QStringLiteral("grdData"));
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FCount = new QLabel;
    FCount->setObjectName(QStringLiteral("lblCount"));
    auto *first = TWizardPageKit::Button(QStringLiteral("btnFirst"), QStringLiteral("|<"));
    auto *prior = TWizardPageKit::Button(QStringLiteral("btnPrior"), QStringLiteral("<"));
    auto *next = TWizardPageKit::Button(QStringLiteral("btnNext"), QStringLiteral(">"));
    auto *last = TWizardPageKit::Button(QStringLiteral("btnLast"), QStringLiteral(">|"));
    auto *close = TWizardPageKit::Button(QStringLiteral("btnClose"), QStringLiteral("Close"));
    auto *bar = new QHBoxLayout;
    for (QPushButton *button : {first, prior, next, last}) {
        button->setFixedWidth(36);
        bar->addWidget(button);
    }
    bar->addSpacing(12);
    bar->addWidget(FCount);
    bar->addStretch(1);
    bar->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FGrid, 1);
    layout->addLayout(bar);
    resize(760, 480);

    auto move = [this](int row) {
        // Clamping keeps every button on a real row: with 120 rows loaded, move(130) selects row
        // 119, and with none loaded it selects row 0.
        row = std::clamp(row, 0, std::max(0, FGrid->rowCount() - 1));
        FGrid->selectRow(row);
    };
    connect(first, &QPushButton::clicked, this, [move] { move(0); });
    connect(prior, &QPushButton::clicked, this, [this, move] { move(FGrid->currentRow() - 1); });
    connect(next, &QPushButton::clicked, this, [this, move] {
        // On the last loaded row, Next first fetches the following batch so it can step into it;
        // at the end of the data the clamp keeps it on the last row.
        if (FGrid->currentRow() + 1 >= FGrid->rowCount())
            FetchMore();
        move(FGrid->currentRow() + 1);
    });
    connect(last, &QPushButton::clicked, this, [this, move] {
        // Last reads every remaining row into the grid before it selects the final one.
        while (FetchMore()) {
        }
        move(FGrid->rowCount() - 1);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(FGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Each batch raises the scroll bar's maximum, so the next fetch waits until the user
        // reaches the new bottom.
        if (value == FGrid->verticalScrollBar()->maximum())
            FetchMore();
    });
}

TViewDataForm::~TViewDataForm() = default;

void TViewDataForm::Open(TDBConnection &connection, TDBDictionary *dictionary, const QString &schema,
                         const QString &table) {
    const QString sql =
        QStringLiteral("select * from ") + TSourceAccess::Current().QualifiedTableName(schema, table);
    FQuery = std::make_unique<TDBQuery>(&connection);
    FQuery->SetSql(sql);
    FQuery->SetSpecificOption(QStringLiteral("FetchAll"), QStringLiteral("False"));
    FQuery->SetFetchRows(RowsPerFetch);
    // Forward-only, so fetched rows are kept only in the grid, and this code never moves the query
    // back.
    FQuery->SetUniDirectional(true);
    // The record count is requested only when a dictionary is given and it accepts this statement.
    FQuery->SetQueryRecCount(dictionary && dictionary->CanUseRecordCount(sql));
    FQuery->Open();
    QStringList columns;
    for (int i = 0; i < FQuery->FieldCount(); ++i)
        columns.append(FQuery->Field(i).Name());
    // Passes the field names and no rows; the rows come from FetchMore.
    TDataGrid::Fill(FGrid, columns, {});
    FCount->clear();
    if (FQuery->QueryRecCount()) {
        try {
            FCount->setText(QString::number(FQuery->RecordCount()) + QStringLiteral(" Records"));
        } catch (const std::exception &) {
            // Not every statement can be counted: the count is simply not shown.
            FQuery->SetQueryRecCount(false);
        }
    }
    FetchMore();
    // Column widths are capped after the first batch, so they reflect real data.
    TDataGrid::CapColumnWidths(FGrid);
}

bool TViewDataForm::FetchMore() {
    if (!FQuery || FQuery->Eof())
        return false;
    // For a table of 120 rows, successive calls load 50, 50 and then 20 rows, returning true, true
    // and then false.
    for (int n = 0; n < RowsPerFetch && !FQuery->Eof(); ++n) {
        const int row = FGrid->rowCount();
        FGrid->insertRow(row);
        for (int c = 0; c < FQuery->FieldCount(); ++c)
            FGrid->setItem(row, c,
                           new QTableWidgetItem(FQuery->IsNull(c) ? QString() : FQuery->FieldText(c)));
        FQuery->Next();
    }
    return !FQuery->Eof();
}

QString TViewDataForm::CountText() const {
    return FCount->text();
}

int TViewDataForm::ShownRows() const {
    return FGrid->rowCount();
}

void TViewDataForm::closeEvent(QCloseEvent *event) {
    // The query is closed when the window closes, although FQuery itself lives until the form is
    // destroyed.
    if (FQuery)
        FQuery->Close();
    QDialog::closeEvent(event);
}
