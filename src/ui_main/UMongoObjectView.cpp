/*
 * Shows the target MongoDB database as a three-level tree: the database, a fixed Collections node,
 * and one item per collection. It offers Refresh, Drop and View through a context menu. Fill
 * attaches a factory and Clear detaches it. A non-null FFactory is what enables the actions and
 * lets Refresh, Drop and View act. View opens no window itself but emits ViewCollectionRequested
 * with the name; Drop waits for running conversions through TRunStopper and reloads the tree
 * afterwards.
 */
#include "ui_main/UMongoObjectView.h"

#include "logon/UMongoObjectFactory.h"
#include "mongo/UMongoConnection.h"
#include "mongo/UMongoDictionary.h"
#include "session/URunStopper.h"
#include "ui_kit/UDialogService.h"
#include "ui_kit/UWaitCursor.h"
#include "ui_kit/UWindowAction.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

TMongoObjectView::TMongoObjectView(QTreeWidget &tree, QMenu &menu, QObject *parent)
    : QObject(parent), FTree(tree) {
    FTree.setHeaderHidden(true);
    FTree.setContextMenuPolicy(Qt::CustomContextMenu);
    FRefresh = AddAction(QStringLiteral("Refresh"), QStringLiteral("Refresh Object Tree"));
    FDrop = AddAction(QStringLiteral("Drop Collection"), QStringLiteral("Drop Collection"));
    FView = AddAction(QStringLiteral("View Collection"), QStringLiteral("View Collection"));
    for (QAction *action : {FRefresh, FDrop, FView})
        menu.addAction(action);
    connect(FRefresh, &QAction::triggered, this, [this] { TWindowAction::Run([this] { Refresh(); }); });
    connect(FDrop, &QAction::triggered, this, [this] { TWindowAction::Run([this] { DropCollection(); }); });
    connect(FView, &QAction::triggered, this, [this] { TWindowAction::Run([this] { ViewCollection(); }); });
    // Menu positions arrive in viewport coordinates and are mapped to global coordinates for the
    // popup.
    connect(&FTree, &QTreeWidget::customContextMenuRequested, this,
            [this, &menu](const QPoint &at) { menu.popup(FTree.viewport()->mapToGlobal(at)); });
    connect(&FTree, &QTreeWidget::itemDoubleClicked, this,
            [this] { TWindowAction::Run([this] { ViewCollection(); }); });
    connect(&FTree, &QTreeWidget::currentItemChanged, this, &TMongoObjectView::SelectionChanged);
    // Calling Clear here starts the view detached, with all three actions disabled.
    Clear();
}

QAction *TMongoObjectView::AddAction(const QString &caption, const QString &hint) {
    auto *action = new QAction(caption, this);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    return action;
}

void TMongoObjectView::Fill(TMongoObjectFactory &factory) {
    FFactory = &factory;
    FillTree();
    // Refresh needs only an attached factory; Drop and View also need a selected collection, which
    // SelectionChanged checks.
    FRefresh->setEnabled(true);
    SelectionChanged();
}

void TMongoObjectView::Clear() {
    FFactory = nullptr;
    FTree.clear();
    for (QAction *action : {FRefresh, FDrop, FView})
        action->setEnabled(false);
}

void TMongoObjectView::Refresh() {
    if (FFactory)
        FillTree();
}

void TMongoObjectView::FillTree() {
    TWaitCursor wait;
    TMongoDictionary &dictionary = FFactory->Dictionary();
    // The names are fetched before the tree is cleared, so a failing dictionary call leaves the
    // old tree in place.
    const QStringList names = dictionary.GetCollectionNames();
    FTree.clear();
    auto *root = new QTreeWidgetItem(&FTree, QStringList{dictionary.GetDatabaseName()});
    auto *collections = new QTreeWidgetItem(root, QStringList{QStringLiteral("Collections")});
    for (const QString &name : names)
        new QTreeWidgetItem(collections, QStringList{name});
    root->setExpanded(true);
    collections->setExpanded(true);
    FTree.scrollToTop();
}

QString TMongoObjectView::SelectedCollection() const {
    const QTreeWidgetItem *item = FTree.currentItem();
    // A collection sits two levels below the database.
    if (!item || !item->parent() || !item->parent()->parent())
        return {};
    return item->text(0);
}

bool TMongoObjectView::SelectCollection(const QString &name) {
    // Relies on FillTree's layout: the first top-level item's first child is the Collections node.
    // An empty tree or a name with no match gives false and leaves the selection unchanged.
    if (FTree.topLevelItemCount() == 0 || FTree.topLevelItem(0)->childCount() == 0)
        return false;
    QTreeWidgetItem *collections = FTree.topLevelItem(0)->child(0);
    for (int i = 0; i < collections->childCount(); ++i)
        if (collections->child(i)->text(0) == name) {
            FTree.setCurrentItem(collections->child(i));
            return true;
        }
    return false;
}

void TMongoObjectView::SelectionChanged() {
    const bool collection = FFactory && !SelectedCollection().isEmpty();
    FDrop->setEnabled(collection);
    FView->setEnabled(collection);
}

void TMongoObjectView::DropCollection() {
    const QString collection = SelectedCollection();
    if (!FFactory || collection.isEmpty()) {
        TDialogService::Instance().ShowMessage(QStringLiteral("Please select a collection."));
        return;
    }
    if (!TDialogService::Instance().Confirm(QStringLiteral("Drop collection ") + collection +
                                            QStringLiteral("?")))
        return;
    // A running conversion may be writing into it: it stops first.
    const auto ask = [](const QString &question) { return TDialogService::Instance().Confirm(question); };
    // The drop and the reload run only after any conversion has stopped and the user has agreed;
    // the name is captured by value because the callback may run later.
    TRunStopper::StopThen(QStringLiteral("drop collection ") + collection, ask, this, [this, collection] {
        TWindowAction::Run([this, &collection] {
            {
                TWaitCursor wait;
                // Built as a document, so that any collection name reaches the server as it is.
                FFactory->Connection().DropCollection(collection);
            }
            FillTree();
        });
    });
}

void TMongoObjectView::ViewCollection() {
    const QString collection = SelectedCollection();
    if (!FFactory || collection.isEmpty()) {
        TDialogService::Instance().ShowMessage(QStringLiteral("Please select a collection."));
        return;
    }
    emit ViewCollectionRequested(collection);
}
