#pragma once

#include "mapping/UFieldMapRow.h"
#include "ui_wizard/UDataConvertController.h"

#include <QList>

class QTableWidget;
class TSourceOptions;
class TMongoCollectionDestOptions;

// The column-to-field map of one collection ("Columns Map" on the target page,
// the grid of the "Map Fields" window): proposed from the source's columns and
// the collection's fields, checked before Next, stored into the source's
// column selection and the destination's field list.
class TMongoCollectionFieldMapController : public TDataConvertController {
public:
    static inline const QString IncludeTitle = QStringLiteral("Include");

    void SetSourceDest(TSourceOptions *source, TMongoCollectionDestOptions *dest);
    // The source or the collection changed: the rows are proposed again,
    // keeping what the user set for columns that stayed when the collection
    // did not change.
    void SourceOrDestChanged();
    QList<TFieldMapRow> Rows() const;
    void ShowRows(const QList<TFieldMapRow> &rows);
    // The stored map of the options as a fields map string.
    QString MapString() const;

protected:
    void DoLoadSessionOptions() override;
    void DoSaveSessionOptions() override;
    std::unique_ptr<TDataConvertView> InitView() override;
    bool Validate() override;

private:
    QTableWidget *Grid() const;
    // "Map Fields...": the map in the "Map Fields" window; OK shows it on the
    // page and stores it.
    void MapFields();

    TSourceOptions *FSource = nullptr;
    TMongoCollectionDestOptions *FDest = nullptr;
    // The collection the rows were made for.
    QString FCollection;
    QStringList FChoices;
};
