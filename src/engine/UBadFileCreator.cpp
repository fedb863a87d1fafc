#include "engine/UBadFileCreator.h"

#include "engine/UTxtWriter.h"
#include "log/ULog.h"
#include "platform/UClassName.h"
#include "platform/UExceptions.h"
#include "platform/UFileLock.h"
#include "platform/UFolders.h"
#include "platform/UInFlightCall.h"
#include "rows/UDataReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <atomic>
#include <chrono>
#include <thread>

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

// The previous run's bad file, moved aside to ".bak" rather than lost.
void KeepAsBackup(const QString &fileName) {
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return;
    const QString backup = fileName + QStringLiteral(".bak");
    QFile::remove(backup);
    if (!QFile::rename(fileName, backup))
        TLog::GetLogger().Error(
            QStringLiteral("Cannot keep the previous bad file \"%1\" as \"%2\"").arg(fileName, backup));
}

// name_bad.csv, name_bad_2.csv, ...: the first not yet used in this run.
QString UnusedName(const QString &fileName, const QSet<QString> &used) {
    if (!used.contains(fileName))
        return fileName;
    const QString suffix = QStringLiteral(".csv");
    const QString stem = fileName.endsWith(suffix) ? fileName.chopped(suffix.size()) : fileName;
    for (int n = 2;; ++n) {
        const QString candidate = stem + QStringLiteral("_%1").arg(n) + suffix;
        if (!used.contains(candidate))
            return candidate;
    }
}

} // namespace

TBadFileCreator::TBadFileCreator() : FWriter(std::make_unique<TTxtWriter>(QStringLiteral("UTF-8 + BOM"))) {
    // Bad rows are the source's data, as private as the session that read them.
    FWriter->SetOwnerOnly(true);
}

TBadFileCreator::~TBadFileCreator() = default;

void TBadFileCreator::Init(TDataReader *reader) {
    FReader = reader;
    FFileName = UnusedName(reader->BadFileName(), FUsedNames);
    FUsedNames.insert(FFileName);
    FOpened = false;
    FFailureReported = false;
    FLock.reset();
    QString message;
    if (!Lock(FFileName, message))
        WaitForLock(message);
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
    QStringList values;
    values.reserve(FColumnCount);
    try {
        for (int i = 0; i < FColumnCount; ++i)
            values.append(FReader->Value(i));
    } catch (const std::exception &e) {
        ReportFailure(
            QStringLiteral("Cannot read a bad row for \"%1\": %2").arg(FFileName, ExceptionMessage(e)));
        return;
    }
    WriteRow(values);
}

void TBadFileCreator::WriteRow(const QStringList &values) {
    if (!FIsOpen)
        Open();
    if (!FIsOpen)
        return; // said once already; the row still counts as failed
    try {
        FWriter->ClearValues();
        for (int i = 0; i < FColumnCount; ++i)
            FWriter->SetValue(i, i < values.size() ? values[i] : QString());
        FWriter->Write();
        FHasRows = true;
    } catch (const std::exception &e) {
        ReportFailure(
            QStringLiteral("Cannot write a bad row to \"%1\": %2").arg(FFileName, ExceptionMessage(e)));
    }
}

// Two runs of one table (a schedule that overlaps itself, say) take turns:
// the second waits for the first's item to end rather than mixing its rows
// into the same file or moving the first's file aside. A stop ends the wait.
void TBadFileCreator::WaitForLock(const QString &busy) {
    const QString notice = busy + QStringLiteral("; this run waits until it is free");
    TLog::GetLogger(QStringLiteral("cmdline")).Info(notice);
    Trace(notice);
    std::atomic<bool> stopped{false};
    const TInFlightCall waiting([&stopped] { stopped = true; });
    QString message;
    while (!Lock(FFileName, message)) {
        if (stopped || waiting.End() == TInFlightCall::TEnd::Stopped)
            throw ECallStopped(QStringLiteral("Stopped while waiting for the bad file \"%1\"")
                                   .arg(QDir::toNativeSeparators(FFileName)));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    Trace(QStringLiteral("The bad file \"%1\" is free, the run goes on").arg(FFileName));
}

bool TBadFileCreator::Lock(const QString &fileName, QString &message) {
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    auto lock = std::make_unique<TFileLock>(fileName);
    if (lock->HeldElsewhere()) {
        const QString holder = lock->HolderPid() > 0 ? QStringLiteral("process %1").arg(lock->HolderPid())
                                                     : QStringLiteral("another process");
        message = QStringLiteral("The bad file \"%1\" is in use by another run (%2)")
                      .arg(QDir::toNativeSeparators(fileName), holder);
        return false;
    }
    // A folder that takes no lock file takes no bad file either: the rows
    // then go to the documents folder, which is locked in its turn.
    if (!lock->Held())
        Trace(QStringLiteral("Cannot lock the bad file \"%1\": %2").arg(fileName, lock->Problem()));
    FLock = std::move(lock);
    return true;
}

void TBadFileCreator::Open() {
    if (FIsOpen)
        return;
    FHasRows = false;
    if (FOpened)
        return; // tried once for this item already
    FOpened = true;
    try {
        QDir().mkpath(QFileInfo(FFileName).absolutePath());
        if (!CheckWritable(FFileName).isEmpty()) {
            FFileName = DocumentsBadFolder() + QLatin1Char('/') + QFileInfo(FFileName).fileName();
            QString message;
            if (!Lock(FFileName, message)) {
                FLock.reset();
                ReportFailure(message);
                return;
            }
        }
        FWriter->SetFileName(FFileName);
        FWriter->BeforeWork();
        FIsOpen = true;
    } catch (const std::exception &e) {
        ReportFailure(QStringLiteral("Cannot create the bad file \"%1\": %2; the bad rows of this item are "
                                     "counted but not kept")
                          .arg(FFileName, ExceptionMessage(e)));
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
    const bool opened = FIsOpen;
    Close();
    // Without the lock the file on disk may be another run's: leave it be.
    if (FHasRows || !FLock) {
        FLock.reset();
        return;
    }
    if (opened)
        QFile::remove(FFileName); // made for this item, and no row came
    else
        KeepAsBackup(FFileName); // a clean run leaves no stale bad file, and loses none
    FLock.reset();
}

void TBadFileCreator::StartRun() {
    FUsedNames.clear();
}

// Said once per item, in the log a user reads: the row still counts as failed.
void TBadFileCreator::ReportFailure(const QString &message) {
    if (FFailureReported)
        return;
    FFailureReported = true;
    TLog::GetLogger().Error(message);
}
