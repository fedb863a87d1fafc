#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QTreeWidget;
class TMongoObjectFactory;

// The target database as a tree: the database's name, below it
// "Collections" with one node per collection in the order the server lists
// them, and the tree's menu (Refresh, Drop Collection, View Collection).
class TMongoObjectView : public QObject {
    Q_OBJECT

public:
    TMongoObjectView(QTreeWidget &tree, QMenu &menu, QObject *parent = nullptr);

    void Fill(TMongoObjectFactory &factory);
    void Clear();
    void Refresh();

    // The selected collection; empty when the selection is no collection.
    QString SelectedCollection() const;
    bool SelectCollection(const QString &name);

    // "Drop Collection": asks "Drop collection <name>?", drops it and reads the tree again.
    void DropCollection();
    // "View Collection": tells the main window which collection to show.
    void ViewCollection();

    QAction *RefreshAction() const { return FRefresh; }
    QAction *DropAction() const { return FDrop; }
    QAction *ViewAction() const { return FView; }

signals:
    void ViewCollectionRequested(const QString &collection);

private:
    QAction *AddAction(const QString &caption, const QString &hint);
    void FillTree();
    void SelectionChanged();

    QTreeWidget &FTree;
    TMongoObjectFactory *FFactory = nullptr;
    QAction *FRefresh = nullptr;
    QAction *FDrop = nullptr;
    QAction *FView = nullptr;
};
