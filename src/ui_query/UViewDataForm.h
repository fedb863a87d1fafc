#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QTableWidget;
class TDBConnection;
class TDBDictionary;
class TDBQuery;

// "View Data": the rows of one source table, fetched 50 at a time as the
// user scrolls, with the table's record count when the database can give it.
class TViewDataForm : public QDialog {
public:
    static constexpr int RowsPerFetch = 50;

    explicit TViewDataForm(QWidget *parent = nullptr);
    ~TViewDataForm() override;

    // Runs "select * from " + the qualified table; raises the driver's error.
    void Open(TDBConnection &connection, TDBDictionary *dictionary, const QString &schema,
              const QString &table);
    // The next rows, up to RowsPerFetch; false at the end.
    bool FetchMore();
    QString CountText() const;
    int ShownRows() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<TDBQuery> FQuery;
    QTableWidget *FGrid;
    QLabel *FCount;
};
