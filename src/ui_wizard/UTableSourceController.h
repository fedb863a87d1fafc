#pragma once

#include "ui_wizard/UDataConvertController.h"

class QComboBox;
class TTableSourceOptions;

// The table source part: schema (with "Show Views") and table. Choosing a
// schema reloads its table list; choosing a table reports a change, so the
// options read the table's columns and sample rows.
class TTableSourceController : public TDataConvertController {
public:
    void SetOptions(TDataConvertModel *options) override;

protected:
    void DoLoadSessionOptions() override;
    void DoSaveSessionOptions() override;
    std::unique_ptr<TDataConvertView> InitView() override;
    bool Validate() override;

private:
    TTableSourceOptions &Source() const;
    QComboBox *SchemaBox() const;
    QComboBox *TableBox() const;
    void FillTables();
    void SchemaChosen();
    void TableChosen();
    // "View Data" of the chosen table.
    void ViewData();
    // Says so when a typed name is not in the combo's list.
    static void CheckExists(QComboBox *box, const QString &what);

    QStringList FSchemas;
};
