/*
 * Builds the rows the map window opens with, shows the window modally, and keeps its rows only
 * when the user accepts. The opening rows come from the stored map string when it is not blank,
 * and otherwise from the proposer's suggestion.
 */
#include "ui_wizard/UFieldsMapper.h"

#include "mapping/UFieldsMapProposer.h"
#include "ui_kit/UDialogService.h"
#include "ui_wizard/UMapFieldsDlg.h"

TFieldsMapper::TFieldsMapper(QStringList columns, QStringList existingFields)
    : FColumns(std::move(columns)), FExistingFields(std::move(existingFields)) {}

QList<TFieldMapRow> TFieldsMapper::InitialRows() const {
    // A stored map of only spaces counts as none.
    if (!FStoredMap.trimmed().isEmpty())
        return TFieldsMapProposer::RowsFromMapString(FStoredMap, FColumns);
    return TFieldsMapProposer::Propose(FColumns, FExistingFields);
}

bool TFieldsMapper::MapFields(const QString &tableName, QWidget *parent) {
    TMapFieldsDlg dialog(parent);
    dialog.SetMap(tableName, InitialRows(), TFieldsMapProposer::DestChoices(FExistingFields));
    // On cancel FRows keeps the previous accepted map (empty before any), and GetMapString
    // reflects that.
    if (!TDialogService::Instance().ShowModal(dialog))
        return false;
    FRows = dialog.Rows();
    return true;
}

QString TFieldsMapper::GetMapString() const {
    return TFieldsMapProposer::MapString(FRows);
}
