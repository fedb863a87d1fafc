#pragma once

#include "engine/URunSummary.h"
#include "session/USessionExecutor.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TConvertSession;
class TConvertOutputer;
class TBatchOutputer;
class TGridDataConverter;
class EError;

// Runs a conversion session item by item through one record loop, gives every
// item the state "Success", "Partly" or "Failed", adds up the converted
// records and writes the summary through the outputer. In window mode the
// session is first copied to "recent." + its extension in the per-user
// "Tallowmere" application folder.
class TConvertSessionExecutor : public TSessionExecutor {
public:
    static inline const QString StateSuccess = QStringLiteral("Success");
    static inline const QString StatePartly = QStringLiteral("Partly");
    static inline const QString StateFailed = QStringLiteral("Failed");
    // A selected source item that the session's maps leave out.
    static inline const QString StateSkipped = QStringLiteral("Skipped");
    // The rows were written, and the check after them found them not all there.
    static inline const QString StateFailedVerify = QStringLiteral("Failed (verify)");

    // Tells executors whether the program runs with windows; the application
    // installs it at start-up. Without it no copy of the session is made.
    static void SetWindowModeQuery(std::function<bool()> query);

    TConvertSessionExecutor();
    ~TConvertSessionExecutor() override;

    // The session must be a TConvertSession; its convert item goes to the converter.
    void SetSession(TTaskSession *session) override;
    // The outputer must be a TConvertOutputer: it is bound to the converter's status.
    void SetOutputer(TOutputer *outputer) override;
    // Optional per-item table of the window; absent on the command line.
    void SetBatchOutputer(TBatchOutputer *batchOutputer) { FBatchOutputer = batchOutputer; }
    bool Execute() override;
    // Ends the running item before its next row and the run before the next item.
    void Stop() override;
    virtual void Convert();
    // Asked between rows and before each item: true stops the run as Stop does
    // (a signal on the command line).
    void SetStopRequest(std::function<bool()> request) { FStopRequest = std::move(request); }
    // Whether the run was stopped on request (the flag Stopped is cleared at the end of a run).
    bool StoppedOnRequest() const { return FStoppedOnRequest; }

    bool Stopped() const { return FStopped; }
    int ItemCount() const { return FItemCount; }
    long long TotalRecords() const { return FTotalRecords; }
    // Items of the last run that ended "Failed" and "Partly".
    int FailedItemCount() const { return FFailedItemCount; }
    int PartlyItemCount() const { return FPartlyItemCount; }
    // Of the failed items, those that failed their check alone.
    int VerifyFailedItemCount() const { return FVerifyFailedItemCount; }
    TGridDataConverter &Converter() const { return *FConverter; }
    TConvertSession *ConvertSession() const { return FConvertSession; }
    // What every item of the last run did, in the order the items ran.
    const std::vector<TRunSummary::TItem> &ItemResults() const { return FItemResults; }

private:
    void DumpRecentSession();
    void PollStopRequest();
    void Say(const QString &text);
    void WriteLine(const QString &text);
    void ItemFailed(const QString &message, const QString &place);
    void BatchRow(const QString &state);
    void RecordItem(const QString &state);
    // Says what the check of the item found; true when it failed.
    bool ReportCountCheck();
    // The table (with its schema) or query of the current item.
    QString ItemSource() const;
    void ReportUnmappedItems();
    void SaySummary(int attempted, const QStringList &failedNames, const QString &noun);

    bool FStopped = false;
    bool FStoppedOnRequest = false;
    std::function<bool()> FStopRequest;
    int FItemCount = 0;
    long long FTotalRecords = 0;
    int FFailedItemCount = 0;
    int FPartlyItemCount = 0;
    int FVerifyFailedItemCount = 0;
    TConvertSession *FConvertSession = nullptr;
    std::unique_ptr<TGridDataConverter> FConverter;
    TConvertOutputer *FConvertOutputer = nullptr;
    TBatchOutputer *FBatchOutputer = nullptr;
    std::vector<TRunSummary::TItem> FItemResults;
    QElapsedTimer FItemTimer;
    // The record loop ran for the current item (its counts are the item's).
    bool FItemConverted = false;
};
