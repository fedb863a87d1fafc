#pragma once

#include "options/UDataConvertModel.h"

// The error allowance, the conversion log file, the batch size, the run's
// summary file and the check of every item after it ran.
class TConvertMiscOptions : public TDataConvertModel {
public:
    // How an item is checked once its rows are written: not at all, or by
    // counting the documents it added.
    enum class TVerifyLevel { Off, Count };
    static constexpr int DefaultErrorsToAllow = 50;
    static constexpr int DefaultBatchSize = 1000;

    // Keys "ErrorsToAllow" (50 when missing), "LogFile", "BatchSize"
    // (1000 when missing; a whole number from 1 up, else the file is refused)
    // "SummaryFile" and "Verify" (off, count; each written only when set, so
    // files without them stay as they were; another level refuses the file). A key missing from the section
    // is also looked for in a section "Misc".
    void SaveToFile(const QString &fileName, const QString &section) override;
    void LoadFromFile(const QString &fileName, const QString &section) override;
    bool SameAs(const TDataConvertModel &other) const override;

    int ErrorsToAllow() const { return FErrorsToAllow; }
    void SetErrorsToAllow(int value) { FErrorsToAllow = value; }
    const QString &LogFile() const { return FLogFile; }
    void SetLogFile(const QString &value) { FLogFile = value; }
    // Rows sent to the destination in one request; 1 sends every row by itself.
    int BatchSize() const { return FBatchSize; }
    void SetBatchSize(int value) { FBatchSize = value < 1 ? 1 : value; }
    // The JSON account of every run of the session; empty for none.
    const QString &SummaryFile() const { return FSummaryFile; }
    void SetSummaryFile(const QString &value) { FSummaryFile = value; }

    TVerifyLevel Verify() const { return FVerify; }
    void SetVerify(TVerifyLevel level) { FVerify = level; }
    // The level a text names (any case; empty is off); false for no level.
    static bool ParseVerify(const QString &text, TVerifyLevel &level);
    static QString VerifyText(TVerifyLevel level);
    // "off, count": what ParseVerify takes, for messages.
    static QString VerifyLevels();

    // The "SummaryFile" of a session file, read without loading the session
    // (so that a run that fails at its logon still writes its summary).
    static QString SummaryFileOf(const QString &sessionFile);

private:
    int FErrorsToAllow = 0;
    QString FLogFile;
    int FBatchSize = DefaultBatchSize;
    QString FSummaryFile;
    TVerifyLevel FVerify = TVerifyLevel::Off;
};
