/*
 * Takes one conversion item through its setup. SetOptions points it at the session's option
 * objects, Prepare builds the reader and writer from them, and DoAfterDataReaderOpen checks the
 * opened reader against the writer. With partial loading the item wraps the source reader in a
 * TPartRowDataReader that it owns, and it checks the skip count both before and after the reader
 * opens. In N-to-1 mode the destination is prepared once per run, by the first item that gets
 * through PrepareDest, and later items reuse that writer; StartRun clears the flag. The option
 * objects and the writer are not owned here.
 */
#include "session/UConvertItem.h"

#include "engine/UBadFileCreator.h"
#include "log/ULog.h"
#include "options/UConvertMiscOptions.h"
#include "options/UConvertRowsSelectOptions.h"
#include "options/UDestOptions.h"
#include "options/USourceOptions.h"
#include "platform/UExceptions.h"
#include "rows/UDataReader.h"
#include "rows/UDataWriter.h"
#include "source/UPartRowDataReader.h"

namespace {

// Every Prepare step is logged at debug level before it runs, so the last traced name shows which
// step failed.
void Trace(const QString &text) {
    TLog::GetLogger().Debug(text);
}

// Raised by Prepare when any of the four option pointers is null, for example when SetOptions was
// never called.
EError MissingOptions() {
    return EError(QStringLiteral("TConvertItem has no options: the session did not configure an item"));
}

} // namespace

// The bad-file creator lives as long as the item, across all its items and runs.
TConvertItem::TConvertItem() : FBadFileCreator(std::make_unique<TBadFileCreator>()) {}

TConvertItem::~TConvertItem() = default;

void TConvertItem::SetOptions(TSourceOptions *sourceOptions, TDestOptions *destOptions,
                              TConvertRowsSelectOptions *rowsSelectOptions,
                              TConvertMiscOptions *miscOptions) {
    FSourceOptions = sourceOptions;
    FDestOptions = destOptions;
    FRowsSelectOptions = rowsSelectOptions;
    FMiscOptions = miscOptions;
}

bool TConvertItem::NeedConvert() const {
    return FDestOptions != nullptr && FDestOptions->NeedConvert();
}

int TConvertItem::ErrorsToAllow() const {
    // Without misc options the allowance is 0, which means no limit.
    return FMiscOptions ? FMiscOptions->ErrorsToAllow() : 0;
}

bool TConvertItem::NTo1Mode() const {
    return FDestOptions != nullptr && FDestOptions->NTo1Mode();
}

bool TConvertItem::FirstItem() const {
    return FDestOptions != nullptr && FDestOptions->FirstItem();
}

bool TConvertItem::LastItem() const {
    return FDestOptions != nullptr && FDestOptions->LastItem();
}

// Whether the destination several items share is prepared already: by the
// first item of this run that got as far, which need not be the first item
// (a missing first table fails alone).
bool TConvertItem::IsLaterItemOfSharedDest() const {
    // Needs both the flag and a writer; PrepareDest sets the flag only when it got a writer.
    return NTo1Mode() && FSharedDestPrepared && FDataWriter != nullptr;
}

void TConvertItem::StartRun() {
    FBadFileCreator->StartRun();
    // The next Prepare in N-to-1 mode prepares the shared destination afresh.
    FSharedDestPrepared = false;
}

void TConvertItem::PrepareDest() {
    Trace(QStringLiteral("DestOptions.PrepareConvert"));
    FDestOptions->PrepareConvert();
    Trace(QStringLiteral("DestOptions.DataWriter"));
    FDataWriter = FDestOptions->DataWriter();
    if (FDataWriter)
        FDataWriter->SetBatchSize(FMiscOptions->BatchSize());
    // Only a shared destination that gave a writer counts as prepared. If the first item's
    // PrepareConvert throws, the flag stays false and the next item prepares the destination.
    FSharedDestPrepared = NTo1Mode() && FDataWriter != nullptr;
}

void TConvertItem::Prepare() {
    if (!FSourceOptions || !FDestOptions || !FRowsSelectOptions || !FMiscOptions)
        throw MissingOptions();

    Trace(QStringLiteral("SourceOptions.PrepareConvert"));
    FSourceOptions->PrepareConvert();
    Trace(QStringLiteral("SourceOptions.DataReader"));
    // The previous item's row window goes once its reader is no longer used.
    FDataReader = FSourceOptions->DataReader();
    FPartReader.reset();

    // Later items of a shared destination skip PrepareDest and keep the writer from the item that
    // prepared it.
    if (!IsLaterItemOfSharedDest())
        PrepareDest();
    // Both checks come after PrepareDest, so a shared writer kept from an earlier item passes the
    // writer check.
    if (!FDataReader)
        throw EError(QStringLiteral("TConvertItem.Prepare: the source options gave no data reader"));
    if (!FDataWriter)
        throw EError(QStringLiteral("TConvertItem.Prepare: the destination options gave no data writer"));

    Trace(QStringLiteral("ConfigDataReaderWithConvertRowsSelectOptions"));
    ConfigDataReaderWithConvertRowsSelectOptions();

    if (FDataWriter->NeedInitBySourceTableStruct()) {
        Trace(QStringLiteral("FDataWriter.InitBySourceTableStruct"));
        // A source with no table structure skips this step without raising.
        if (TTableStruct *tableStruct = FSourceOptions->TableStruct())
            FDataWriter->InitBySourceTableStruct(*tableStruct);
    }
    if (FDataWriter->NeedReadSourceSample()) {
        Trace(QStringLiteral("FDataWriter.ReadSourceSample"));
        FDataWriter->ReadSourceSample(FSourceOptions->SampleRows());
    }

    Trace(FSourceOptions->GetDescription());
    Trace(FDestOptions->GetDescription());
    Trace(FDataReader->Description());
    Trace(FDataWriter->GetInfo());
}

void TConvertItem::ConfigDataReaderWithConvertRowsSelectOptions() {
    // The type is compared case-insensitively; any other value reads all rows, with no window.
    if (FRowsSelectOptions->LoadRowsType().toLower() != QLatin1String("part"))
        return;
    const int skipRows = FRowsSelectOptions->SkipRows();
    // Checked against the total known before the reader opens; DoAfterDataReaderOpen checks again
    // once the source has counted.
    CheckSkipRows(FDataReader->TotalRows());
    // FRowSource keeps the unwrapped reader, which is the one whose TotalRows counts the source.
    FRowSource = FDataReader;
    // The start is skipRows + 1 computed in 64 bits, so SkipRows 10 gives 11 and a SkipRows of
    // INT_MAX does not overflow.
    FPartReader = std::make_unique<TPartRowDataReader>(FDataReader, qint64(skipRows) + 1,
                                                       FRowsSelectOptions->LoadRows());
    // From here DataReader returns the window; the source reader is reached only through
    // FRowSource and the wrapper.
    FDataReader = FPartReader.get();
}

void TConvertItem::CheckSkipRows(qint64 total) const {
    const int skipRows = FRowsSelectOptions->SkipRows();
    // A total of 0 or less counts as unknown and passes. SkipRows 5 with 5 rows raises; with 6
    // rows it passes.
    if (total > 0 && total <= skipRows)
        throw TPartRowDataReader::SkipError(skipRows, total);
}

void TConvertItem::DoAfterDataReaderOpen() {
    // A database source counts its rows when it is opened, not before: the
    // skip is checked again against that count, before anything is written.
    if (FPartReader)
        CheckSkipRows(FRowSource->TotalRows());
    // The bad file takes its columns from the reader the loop uses, which is the window when rows
    // are limited.
    FBadFileCreator->Init(FDataReader);
    const int readCount = FDataReader->ColumnCount();
    const int writeCount = FDataWriter->WriteColumnCount();
    // A writer may have more columns than the reader, never fewer. A reader with 5 columns and a
    // writer with 4 fails, and the message gives both counts and the source's selected and
    // original column counts.
    if (writeCount < readCount)
        throw EError(
            QStringLiteral("ReadColumnCount: %1 > WriteColumnCount: %2, SourceOptions.SelectedColumnCount: "
                           "%3, SourceOptions.OriginColumnCount: %4. ")
                .arg(readCount)
                .arg(writeCount)
                .arg(FSourceOptions->SelectedColumnCount())
                .arg(FSourceOptions->OriginColumnCount()));
}
