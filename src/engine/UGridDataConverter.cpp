#include "engine/UGridDataConverter.h"

#include "engine/UBadFileCreator.h"
#include "engine/UGridConvertItem.h"
#include "log/ULog.h"
#include "platform/UClassName.h"
#include "platform/UExceptions.h"
#include "rows/UDataReader.h"
#include "rows/UDataWriter.h"

namespace {

// Debug lines of failed writes stop at this many errors so a source with many
// bad rows cannot flood the debug log.
constexpr int MaxWriteErrorTraces = 20;

void Trace(const QString &text) {
    TLog::GetLogger().Debug(text);
}

} // namespace

TGridDataConverter::TGridDataConverter() = default;

TGridDataConverter::~TGridDataConverter() = default;

bool TGridDataConverter::SharedNotFirst() const {
    return FConvertItem->NTo1Mode() && !FConvertItem->FirstItem();
}

bool TGridDataConverter::SharedNotLast() const {
    return FConvertItem->NTo1Mode() && !FConvertItem->LastItem();
}

void TGridDataConverter::Init() {
    // Nothing of the previous item may be cleaned up again if this one fails early.
    FDataReader = nullptr;
    FDataWriter = nullptr;
    FBadFileCreator = nullptr;
    FColumnCount = 0;
    if (!FConvertItem)
        throw EError(QStringLiteral("TGridDataConverter.Init: no convert item"));

    Trace(QStringLiteral("TGridDataConverter.Init ConvertItem.Prepare"));
    FConvertItem->Prepare();
    Trace(QStringLiteral("TGridDataConverter.Init DataReader"));
    FDataReader = FConvertItem->DataReader();
    Trace(QStringLiteral("TGridDataConverter.Init DataWriter"));
    FDataWriter = FConvertItem->DataWriter();
    Trace(QStringLiteral("TGridDataConverter.Init BadFileCreator"));
    FBadFileCreator = FConvertItem->BadFileCreator();
    FErrorsToAllow = FConvertItem->ErrorsToAllow();
    if (!FDataReader || !FDataWriter)
        throw EError(QStringLiteral("TGridDataConverter.Init: the convert item has no reader or no writer"));

    FStatus.SourceDesc = FDataReader->SourceDesc();
    FStatus.DestDesc = FDataWriter->GetDesc();
    Trace(QStringLiteral("TGridDataConverter.Init DataReader.Open"));
    FDataReader->Open();
    Trace(QStringLiteral("TGridDataConverter.Init ConvertItem.DoAfterDataReaderOpen"));
    FConvertItem->DoAfterDataReaderOpen();
    Trace(QStringLiteral("TGridDataConverter.Init BadFileCreator.StartCreate"));
    if (FBadFileCreator)
        FBadFileCreator->StartCreate();
    FColumnCount = FDataReader->ColumnCount();
    std::vector<TColumnType> types;
    types.reserve(static_cast<size_t>(FColumnCount));
    for (int i = 0; i < FColumnCount; ++i)
        types.push_back(FDataReader->ColumnType(i));
    FDataWriter->SetSourceTypes(types);
}

void TGridDataConverter::StartConvert() {
    TIterativeConverter::StartConvert();
    try {
        if (!SharedNotFirst()) {
            Trace(QStringLiteral("TGridDataConverter.StartConvert DataWriter.BeforeWork"));
            FDataWriter->BeforeWork();
        }
        Trace(QStringLiteral("TGridDataConverter.StartConvert DataReader.GotoIndex"));
        FDataReader->GotoIndex(1);
    } catch (const std::exception &e) {
        ReportException(e);
        throw EError(ExceptionMessage(e));
    }
    Trace(QStringLiteral("TGridDataConverter.StartConvert Done"));
}

void TGridDataConverter::EndConvert() {
    try {
        if (!SharedNotLast()) {
            Trace(QStringLiteral("TGridDataConverter.EndConvert DataWriter.AfterWork"));
            FDataWriter->AfterWork();
        }
    } catch (const std::exception &e) {
        ReportException(e);
        return;
    }
    if (FBadFileCreator && FBadFileCreator->HasRows())
        ReportException(QStringLiteral("Please see the Bad File: ") + FBadFileCreator->FileName() +
                        QStringLiteral("."));
    Trace(QStringLiteral("TGridDataConverter.EndConvert Done"));
    TIterativeConverter::EndConvert();
}

void TGridDataConverter::Cleanup() {
    if (FBadFileCreator)
        FBadFileCreator->EndCreate();
    if (FDataReader)
        FDataReader->Close();
}

bool TGridDataConverter::HasNext() {
    return FDataReader->HasNext();
}

void TGridDataConverter::Next() {
    FDataReader->Next();
}

bool TGridDataConverter::IgnoreTotalRows() {
    return FDataReader->IsTotalRowsUntrusted() || FStatus.TotalRows < 0;
}

void TGridDataConverter::CalcTotalRows() {
    FStatus.TotalRows = FDataReader->TotalRows();
    Trace(QStringLiteral("CalcTotalRows: ") + QString::number(FStatus.TotalRows));
}

int TGridDataConverter::GetRowIndex() {
    return FDataReader->RowIndex();
}

void TGridDataConverter::ConvertOneRecord() {
    TDataReader &reader = *FDataReader;
    TDataWriter &writer = *FDataWriter;
    writer.ClearValues();
    for (int i = 0; i < FColumnCount; ++i) {
        const QString *value = nullptr;
        bool isNull = false;
        try {
            value = &reader.FilteredValue(i);
            isNull = reader.IsNull(i);
        } catch (const std::exception &e) {
            Trace(QStringLiteral("TGridDataConverter.ConvertOneRecord DataReader.FilteredValue(") +
                  QString::number(i) + QStringLiteral(")"));
            HandleReadError(e);
            return;
        }
        try {
            if (isNull)
                writer.SetNull(i);
            else
                writer.SetValue(i, *value);
        } catch (const std::exception &e) {
            Trace(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.SetValue(") +
                  QString::number(i) + QStringLiteral(")"));
            HandleSetValueError(i, *value, e);
            return;
        }
    }
    try {
        writer.Write();
    } catch (const std::exception &e) {
        if (FStatus.ErrorCount < MaxWriteErrorTraces)
            Trace(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.Write ") +
                  reader.PositionText() + QStringLiteral(": ") + ExceptionMessage(e));
        else if (FStatus.ErrorCount == MaxWriteErrorTraces)
            Trace(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.Write Error Count>20"));
        HandleWriteError(e);
    }
}

void TGridDataConverter::HandleReadError(const std::exception &e) {
    ++FStatus.ErrorCount;
    ReportRecordError(QStringLiteral("Read Data Error, at: ") + FDataReader->PositionText(), e);
}

void TGridDataConverter::HandleSetValueError(int index, const QString &value, const std::exception &e) {
    ++FStatus.ErrorCount;
    const QString text = QStringLiteral("Set Value Error, at ") + FDataReader->PositionText() +
                         QStringLiteral(", Col: ") + QString::number(index) + QStringLiteral(" [") +
                         FDataReader->FieldName(index) + QStringLiteral("]") + QStringLiteral(", Value: ") +
                         value;
    if (FBadFileCreator)
        FBadFileCreator->WriteRow();
    ReportRecordError(text, e);
}

void TGridDataConverter::HandleWriteError(const std::exception &e) {
    ++FStatus.ErrorCount;
    QString text =
        QStringLiteral("Write Data Error, at: ") + FDataReader->PositionText() + QStringLiteral("\r\n");
    for (int i = 0; i < FColumnCount; ++i) {
        const QString value = FDataReader->Value(i).trimmed();
        text += QStringLiteral("Col: ") + QString::number(i) + QStringLiteral("  Value: ") + value +
                QStringLiteral("  Length: ") + QString::number(value.length()) + QStringLiteral("\r\n");
    }
    if (FBadFileCreator)
        FBadFileCreator->WriteRow();
    ReportRecordError(text, e);
}
