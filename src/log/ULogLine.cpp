#include "log/ULogLine.h"

#include "platform/UExceptions.h"

#include <QFile>
#include <QStringEncoder>

#include <mutex>

namespace {

std::mutex &FileLock() {
    static std::mutex lock;
    return lock;
}

TLogClock &Clock() {
    static TLogClock clock;
    return clock;
}

} // namespace

QString FormatLogTimeStamp(const QDateTime &time) {
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss:zzz"));
}

void SetLogClock(TLogClock clock) {
    Clock() = std::move(clock);
}

QDateTime LogNow() {
    return Clock() ? Clock()() : QDateTime::currentDateTime();
}

void AppendLogLine(const QString &fileName, const QString &text) {
    if (fileName.isEmpty())
        return;
    QString line =
        QLatin1Char('[') + FormatLogTimeStamp(LogNow()) + QLatin1String("] ") + text + QLatin1String("\r\n");
    QStringEncoder encoder(QStringConverter::System);
    const QByteArray bytes = encoder.encode(line);

    // One open-write-close per line keeps the file complete if the process is
    // killed and lets several writers share it; the lock keeps lines whole.
    std::lock_guard<std::mutex> guard(FileLock());
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    // The write only fills QFile's buffer: a full disk shows at the flush.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw EInOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
    file.close();
}
