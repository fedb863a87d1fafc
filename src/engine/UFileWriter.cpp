#include "engine/UFileWriter.h"

#include "platform/UExceptions.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace {

const QString Utf8Bom = QStringLiteral("UTF-8 + BOM");

EInOutError FileError(const QString &what, const QString &fileName, const QString &reason) {
    return EInOutError(what + QStringLiteral(" \"") + QDir::toNativeSeparators(fileName) +
                       QStringLiteral("\". ") + reason);
}

} // namespace

TFileWriter::TFileWriter(QString encoding) : FEncoding(std::move(encoding)) {}

TFileWriter::~TFileWriter() = default;

void TFileWriter::BeforeWork() {
    FFile.reset();
    const QFileInfo info(FFileName);
    if (!QDir().mkpath(info.absolutePath()))
        throw FileError(QStringLiteral("Cannot create folder"), info.absolutePath(), QString());
    if (info.exists()) {
        // The previous file is kept as one backup copy.
        const QString backup = FFileName + QStringLiteral(".bak");
        QFile::remove(backup);
        QFile previous(FFileName);
        if (!previous.rename(backup))
            throw FileError(QStringLiteral("Cannot rename file"), FFileName, previous.errorString());
    }
    auto file = std::make_unique<QFile>(FFileName);
    // The file is new (the old one was moved aside), so it is made with these
    // permissions and is never readable by others, not even for a moment.
    const bool opened = FOwnerOnly ? file->open(QIODevice::WriteOnly | QIODevice::Truncate,
                                                QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                                   : file->open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (!opened)
        throw FileError(QStringLiteral("Cannot create file"), FFileName, file->errorString());
    FFile = std::move(file);
    if (FEncoding == Utf8Bom)
        WriteBytes(QByteArray("\xEF\xBB\xBF", 3));
    WriteHeader();
}

void TFileWriter::AfterWork() {
    if (!FFile)
        return;
    // The file is closed even when its last bytes cannot be written, so the
    // next BeforeWork starts from a clean state.
    std::unique_ptr<QFile> file = std::move(FFile);
    const bool flushed = file->flush();
    const QString reason = file->errorString();
    file->close();
    if (!flushed)
        throw FileError(QStringLiteral("Cannot write file"), FFileName, reason);
}

void TFileWriter::WriteBytes(const QByteArray &bytes) {
    if (!FFile)
        throw FileError(QStringLiteral("File is not open"), FFileName, QString());
    if (FFile->write(bytes) != bytes.size())
        throw FileError(QStringLiteral("Cannot write file"), FFileName, FFile->errorString());
}
