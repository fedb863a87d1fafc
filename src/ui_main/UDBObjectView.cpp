/*
 * Drives a tree widget, schema combo box, label and menu owned elsewhere and held by reference, so
 * they must outlive this object. Fill stores the object factory, lists its schemas and fills the
 * tree; Clear drops the factory and disables the actions. Refresh and Drop Table work through the
 * factory's dictionary and SQL executor, while Create Table, View Table Struct and View Table Data
 * only emit signals for the main window. A null FFactory means no connection, and the action paths
 * check it before use.
 */
#include "ui_main/UDBObjectView.h"

#include "dal/UDBConnection.h"
#include "session/URunStopper.h"
#include "source/UDBDictionary.h"
#include "source/UDBObjectFactory.h"
#include "source/USqlExecutor.h"
#include "ui_kit/UDialogService.h"
#include "ui_kit/UWaitCursor.h"
#include "ui_kit/UWindowAction.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

namespace {

// These captions are also what Selected compares against to tell tables from views, so they label
// the groups and mark what they hold.
const QString TablesNode = QStringLiteral("Tables");
const QString ViewsNode = QStringLiteral("Views");

} // namespace

TDBObjectView::TDBObjectView(QTreeWidget &tree, QLabel &label, QComboBox &schemas, QMenu &menu,
                             QObject *parent)
    : QObject(parent), FTree(tree), FLabel(label), FSchemas(schemas) {
    FLabel.setText(QStringLiteral("Schema"));
    FTree.setHeaderHidden(true);
    FTree.setContextMenuPolicy(Qt::CustomContextMenu);
    FRefresh = AddAction(QStringLiteral("Refresh"), QStringLiteral("Refresh Object Tree"));
    FCreateTable = AddAction(QStringLiteral("Create Table"), QStringLiteral("Create New Table"));
    FDropTable = AddAction(QStringLiteral("Drop Table"), QStringLiteral("Drop Table"));
    FViewStruct = AddAction(QStringLiteral("View Table Struct"), QStringLiteral("View Table Struct"));
    FViewData = AddAction(QStringLiteral("View Table Data"), QStringLiteral("View Table Data"));
    // The same action objects go in the menu and are returned by the accessors, so enabling them
    // affects both.
    for (QAction *action : {FRefresh, FCreateTable, FDropTable, FViewStruct, FViewData})
        menu.addAction(action);
    connect(FRefresh, &QAction::triggered, this, [this] { TWindowAction::Run([this] { Refresh(); }); });
    connect(FCreateTable, &QAction::triggered, this, &TDBObjectView::CreateTableRequested);
    connect(FDropTable, &QAction::triggered, this, [this] { TWindowAction::Run([this] { DropTable(); }); });
    // Uses SelectedObject, so a view's structure can be asked for too.
    connect(FViewStruct, &QAction::triggered, this, [this] {
        const QString table = SelectedObject();
        if (table.isEmpty())
            TDialogService::Instance().ShowMessage(QStringLiteral("Please select a table."));
        else
            emit ViewTableStructRequested(Schema(), table);
    });
    connect(FViewData, &QAction::triggered, this,
            [this] { TWindowAction::Run([this] { ViewTableData(); }); });
    connect(&FTree, &QTreeWidget::customContextMenuRequested, this,
            [this, &menu](const QPoint &at) { menu.popup(FTree.viewport()->mapToGlobal(at)); });
    connect(&FTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        // A group node has no parent, so double-clicking "Tables" or "Views" does nothing.
        if (item && item->parent())
            TWindowAction::Run([this] { ViewTableData(); });
    });
    connect(&FSchemas, &QComboBox::currentTextChanged, this, [this] {
        // Fill and Clear block this signal, so a refill happens here only when the user picks a
        // schema while connected.
        if (FFactory)
            TWindowAction::Run([this] { FillTree(); });
    });
    // Actions stay disabled until Fill gives the view a factory.
    EnableActions(false);
}

QAction *TDBObjectView::AddAction(const QString &caption, const QString &hint) {
    auto *action = new QAction(caption, this);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    return action;
}

void TDBObjectView::EnableActions(bool on) {
    for (QAction *action : {FRefresh, FCreateTable, FDropTable, FViewStruct, FViewData})
        action->setEnabled(on);
}

QString TDBObjectView::DBType() const {
    // Before any connection the type shown in messages is "DB2".
    return FFactory ? FFactory->GetDBType() : QStringLiteral("DB2");
}

void TDBObjectView::Fill(TDBObjectFactory &factory) {
    // The factory is stored first because FillTree reads it.
    FFactory = &factory;
    TWaitCursor wait;
    TDBDictionary &dictionary = *factory.GetDictionary();
    const QStringList schemas = dictionary.GetSchemas();
    QString chosen = dictionary.GetDefaultSchema();
    {
        const QSignalBlocker block(FSchemas);
        FSchemas.clear();
        FSchemas.addItems(schemas);
        // MatchFixedString compares without regard to case; when the default schema is missing the
        // first schema is chosen, and with no schemas the index stays -1 and Schema() is empty.
        int at = FSchemas.findText(chosen, Qt::MatchFixedString);
        if (at < 0 && !schemas.isEmpty())
            at = 0;
        FSchemas.setCurrentIndex(at);
    }
    EnableActions(true);
    // Called directly because the schema change signal was blocked above.
    FillTree();
}

void TDBObjectView::Clear() {
    const QSignalBlocker block(FSchemas);
    FFactory = nullptr;
    FTree.clear();
    FSchemas.clear();
    EnableActions(false);
}

void TDBObjectView::Refresh() {
    if (FFactory)
        FillTree();
}

void TDBObjectView::FillTree() {
    TWaitCursor wait;
    // Needs FFactory set; callers check it first.
    TDBDictionary &dictionary = *FFactory->GetDictionary();
    const QString schema = Schema();
    // The tree is emptied before the dictionary is read, so a failing read leaves it empty rather
    // than showing the old schema.
    FTree.clear();
    const std::pair<QString, QStringList> groups[] = {
        {TablesNode, dictionary.GetTables(schema)},
        {ViewsNode, dictionary.GetViews(schema)},
    };
    // Both groups are always added and expanded, "Tables" first, even when a list is empty.
    for (const auto &[caption, names] : groups) {
        auto *group = new QTreeWidgetItem(&FTree, QStringList{caption});
        for (const QString &name : names)
            new QTreeWidgetItem(group, QStringList{name});
        group->setExpanded(true);
    }
    FTree.scrollToTop();
}

QString TDBObjectView::Schema() const {
    return FSchemas.currentText();
}

QString TDBObjectView::Selected(const QString &group) const {
    const QTreeWidgetItem *item = FTree.currentItem();
    // Only leaf items name an object; an empty group accepts a leaf under either group.
    if (!item || !item->parent())
        return {};
    if (!group.isEmpty() && item->parent()->text(0) != group)
        return {};
    return item->text(0);
}

QString TDBObjectView::SelectedTable() const {
    return Selected(TablesNode);
}

QString TDBObjectView::SelectedObject() const {
    return Selected(QString());
}

bool TDBObjectView::SelectObject(const QString &name) {
    // Searches "Tables" before "Views" and selects the first match; on no match the current item
    // is left unchanged.
    for (int g = 0; g < FTree.topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = FTree.topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i)
            if (group->child(i)->text(0) == name) {
                FTree.setCurrentItem(group->child(i));
                return true;
            }
    }
    return false;
}

void TDBObjectView::DropTable() {
    const QString table = SelectedTable();
    // Only an item under "Tables" can be dropped; a selected view gets the same message.
    if (!FFactory || table.isEmpty()) {
        TDialogService::Instance().ShowMessage(QStringLiteral("Please select a table."));
        return;
    }
    if (!TDialogService::Instance().Confirm(QStringLiteral("Drop table ") + table + QStringLiteral("?")))
        return;
    // A running conversion may be reading it: it stops first.
    const auto ask = [](const QString &question) { return TDialogService::Instance().Confirm(question); };
    // Schema and table are captured by value, so the drop uses what was confirmed even if the
    // schema changes before the stop completes.
    const QString schema = Schema();
    TRunStopper::StopThen(QStringLiteral("drop table ") + table, ask, this, [this, schema, table] {
        TWindowAction::Run([this, &schema, &table] {
            {
                // The wait cursor covers only the statement; FillTree sets its own.
                TWaitCursor wait;
                FFactory->GetSqlExecutor()->Execute(
                    FFactory->GetDictionary()->GetDropTableSql(schema, table));
            }
            FillTree();
        });
    });
}

void TDBObjectView::ViewTableData() {
    const QString table = SelectedObject();
    if (!FFactory || table.isEmpty()) {
        TDialogService::Instance().ShowMessage(QStringLiteral("Please select a ") + DBType() +
                                               QStringLiteral(" table or view."));
        return;
    }
    TDBDictionary &dictionary = *FFactory->GetDictionary();
    // An empty schema leaves the table name alone; schema SALES and table ORDERS give the caption
    // "Source DB2: SALES.ORDERS".
    const QString qualified = Schema().isEmpty() ? table : Schema() + QLatin1Char('.') + table;
    emit ViewTableDataRequested(QStringLiteral("Source ") + DBType() + QStringLiteral(": ") + qualified,
                                dictionary.GetSelectSql(Schema(), table));
}
