#pragma once

#include <QObject>
#include <QString>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class TDBObjectFactory;

// The source database as a tree: the schema chosen in the combo box, its
// tables under "Tables" and its views under "Views", and the tree's menu
// (Refresh, Create Table, Drop Table, View Table Struct, View Table Data).
class TDBObjectView : public QObject {
    Q_OBJECT

public:
    TDBObjectView(QTreeWidget &tree, QLabel &label, QComboBox &schemas, QMenu &menu,
                  QObject *parent = nullptr);

    // Fills the schema list (the connection's default schema chosen) and the tree.
    void Fill(TDBObjectFactory &factory);
    void Clear();
    // Reads the chosen schema's objects again.
    void Refresh();

    QString Schema() const;
    // The selected table; empty when none (or a view) is selected.
    QString SelectedTable() const;
    // The selected table or view.
    QString SelectedObject() const;
    bool SelectObject(const QString &name);

    // "Drop Table": asks "Drop table <name>?", drops it and reads the tree again.
    void DropTable();
    // "View Table Data": tells the main window the select statement to run.
    void ViewTableData();

    QAction *RefreshAction() const { return FRefresh; }
    QAction *CreateTableAction() const { return FCreateTable; }
    QAction *DropTableAction() const { return FDropTable; }
    QAction *ViewStructAction() const { return FViewStruct; }
    QAction *ViewDataAction() const { return FViewData; }

signals:
    void ViewTableDataRequested(const QString &caption, const QString &sql);
    void CreateTableRequested();
    void ViewTableStructRequested(const QString &schema, const QString &table);

private:
    QAction *AddAction(const QString &caption, const QString &hint);
    void FillTree();
    void EnableActions(bool on);
    QString Selected(const QString &group) const;
    QString DBType() const;

    QTreeWidget &FTree;
    QLabel &FLabel;
    QComboBox &FSchemas;
    TDBObjectFactory *FFactory = nullptr;
    QAction *FRefresh = nullptr;
    QAction *FCreateTable = nullptr;
    QAction *FDropTable = nullptr;
    QAction *FViewStruct = nullptr;
    QAction *FViewData = nullptr;
};
