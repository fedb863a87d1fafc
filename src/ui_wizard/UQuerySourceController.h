#pragma once

#include "ui_wizard/UDataConvertController.h"

class QPlainTextEdit;
class TQuerySourceOptions;

// The query source part: the SQL text and "Show Data", which stores the text
// and reports a change so the options run the query for its columns and
// sample rows.
class TQuerySourceController : public TDataConvertController {
public:
    void SetOptions(TDataConvertModel *options) override;

protected:
    void DoLoadSessionOptions() override;
    void DoSaveSessionOptions() override;
    std::unique_ptr<TDataConvertView> InitView() override;
    bool Validate() override;

private:
    TQuerySourceOptions &Source() const;
    QPlainTextEdit *Editor() const;
};
