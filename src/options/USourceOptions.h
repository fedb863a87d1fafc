#pragma once

#include "options/UDataConvertModel.h"
#include "options/USourceBinding.h"

#include <QList>
#include <QStringList>
#include <memory>

class TDataReader;
class TTableStruct;

// An abstract source: the column selection, the columns and sample rows of the
// last refresh, and the row source handed to the conversion.
class TSourceOptions : public TDataConvertModel {
public:
    static constexpr int SampleRowCount = 10;

    TSourceOptions();
    ~TSourceOptions() override;

    // Keys "Columns" (1-based positions joined by "|") and "MapColumns".
    void SaveToFile(const QString &fileName, const QString &section) override;
    void LoadFromFile(const QString &fileName, const QString &section) override;
    bool SameAs(const TDataConvertModel &other) const override;
    // Reads the column names from the source, and for a table at most ten
    // sample rows; a query is described, not run.
    void Refresh() override;
    // Reads the column names and at most ten sample rows, running a query
    // for them: only when the user asks to see the source's data.
    virtual void RefreshSample();

    // The row source for the conversion: the reader itself when every column
    // is selected, else the reader seen through the selected columns.
    virtual TDataReader *DataReader();
    virtual void ConfigReaderForConvert() = 0;
    virtual void ConfigReaderForSample();
    virtual void BuildTableStruct();
    // Clears a selection that names a column beyond the source's columns.
    virtual void ValidateSelection();
    virtual void BeforePrepare();
    virtual void RebuildTableStruct();
    virtual QString DisplayName() const = 0;
    virtual QString ItemName() const = 0;
    virtual void SetItemName(const QString &name) = 0;

    // BeforePrepare, Refresh, ValidateSelection, select all when nothing is
    // selected, BuildTableStruct, ConfigReaderForConvert.
    void PrepareConvert();

    const QString &SetType() const { return FSetType; }
    void SetSetType(const QString &value) { FSetType = value; }
    bool MapColumns() const { return FMapColumns; }
    void SetMapColumns(bool value) { FMapColumns = value; }

    // 0-based positions as decimal texts; empty means all columns.
    const QStringList &SelectedColumns() const { return FSelectedColumns; }
    const QStringList &OriginColumns() const { return FOriginColumns; }
    const QList<QStringList> &SampleRows() const { return FSampleRows; }
    int SelectedColumnCount() const { return FSelectedColumns.size(); }
    int OriginColumnCount() const { return FOriginColumns.size(); }
    bool IsColumnSelected(int index) const;
    // The position of column index within the selection, -1 when not selected.
    int SelectedIndexOf(int index) const;
    void SelectColumn(int index);
    void ClearSelection();
    void SelectAll();
    QStringList SelectedColumnNames() const;
    QStringList FieldTypeNames() const;
    TTableStruct *TableStruct();

    // The two item-name texts handed to the row source.
    const QString &ItemNameText() const { return FItemName; }
    const QString &ItemCaption() const { return FItemCaption; }

protected:
    // Takes the source's column names and whatever sample rows come with
    // them; runFollows: the conversion opens the row source right after.
    virtual void ReadColumns(bool runFollows, QStringList &columns, QList<QStringList> &rows);
    void SetItemNameTexts(const QString &name);
    TSourceBinding &Binding() { return *FBinding; }
    const TSourceBinding &Binding() const { return *FBinding; }

private:
    void RefreshColumns(bool runFollows);

    QString FSetType = QStringLiteral("SetType1To1");
    QString FItemName;
    QString FItemCaption;
    bool FMapColumns = false;
    QStringList FSelectedColumns;
    QStringList FOriginColumns;
    QList<QStringList> FSampleRows;
    std::unique_ptr<TSourceBinding> FBinding;
};
