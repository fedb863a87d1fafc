#include "engine/UBadFileCreator.h"

#include "engine/UTxtWriter.h"
#include "log/ULog.h"
#include "platform/UClassName.h"
#include "platform/UFolders.h"
#include "rows/UDataReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void Trace(const QString &text) {
    TLog::GetLogger().Debug(text);
}

// The writability test must not touch an existing bad file: the writer keeps
// it as the ".bak" copy, which would otherwise hold an emptied file instead
// of the previous run's rows.
QString CheckWritable(const QString &fileName) {
    const QFileInfo info(fileName);
    if (info.exists()) {
        QFile file(fileName);
        if (!file.open(QIODevice::Append))
            return file.errorString();
        if (!QFileInfo(info.absolutePath()).isWritable())
            return QStringLiteral("Folder is not writable");
        return QString();
    }
    const QString error = TryCreateFile(fileName);
    if (error.isEmpty())
        QFile::remove(fileName);
    return error;
}

QString DocumentsBadFolder() {
    const QString folder = GetMyDocumentsFolder() + QStringLiteral("/Tallowmere");
    QDir().mkpath(folder);
    return folder;
}

} // namespace

TBadFileCreator::TBadFileCreator() : FWriter(std::make_unique<TTxtWriter>(QStringLiteral("UTF-8 + BOM"))) {}

TBadFileCreator::~TBadFileCreator() = default;

void TBadFileCreator::Init(TDataReader *reader) {
    FReader = reader;
    FFileName = reader->BadFileName();
    FWriter->Delimiter = QStringLiteral(",");
    FWriter->QuoteChar = QLatin1Char('"');
    FWriter->WriteHeaderLine = reader->HasHeaderRow();
    FColumnCount = reader->ColumnCount();
    QStringList names;
    names.reserve(FColumnCount);
    for (int i = 0; i < FColumnCount; ++i)
        names.append(reader->FieldName(i));
    FWriter->SetColumns(names);
}

void TBadFileCreator::WriteRow() {
    if (!FIsOpen)
        Open();
    try {
        FWriter->ClearValues();
        for (int i = 0; i < FColumnCount; ++i)
            FWriter->SetValue(i, FReader->Value(i));
        FWriter->Write();
        FHasRows = true;
    } catch (const std::exception &e) {
        Trace(QStringLiteral("Write bad file error: ") + ExceptionMessage(e));
    }
}

void TBadFileCreator::Open() {
    if (FIsOpen)
        return;
    FHasRows = false;
    try {
        if (!CheckWritable(FFileName).isEmpty())
            FFileName = DocumentsBadFolder() + QLatin1Char('/') + QFileInfo(FFileName).fileName();
        FWriter->SetFileName(FFileName);
        FWriter->BeforeWork();
        FIsOpen = true;
    } catch (const std::exception &e) {
        Trace(QStringLiteral("Create bad file error: ") + ExceptionMessage(e));
    }
}

void TBadFileCreator::Close() {
    if (!FIsOpen)
        return;
    // The writer closes its file even when it fails, so the creator is closed
    // either way and the next item opens its own file.
    FIsOpen = false;
    try {
        FWriter->AfterWork();
    } catch (const std::exception &e) {
        Trace(QStringLiteral("Close bad file error: ") + ExceptionMessage(e));
    }
}

void TBadFileCreator::EndCreate() {
    Close();
    if (!FHasRows && !FFileName.isEmpty())
        QFile::remove(FFileName);
}
