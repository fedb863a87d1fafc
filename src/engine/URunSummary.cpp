/*
 * Writes a run's summary as one JSON object: the session and log file names, the start and end
 * times, the exit status, and one object per item in the order kept. Save writes the indented
 * document through QSaveFile, so the named file is replaced only when commit succeeds.
 */
#include "engine/URunSummary.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// Local time with its offset, to the millisecond: readable, and exact for
// programs in any time zone.
QJsonValue Time(const QDateTime &time) {
    if (!time.isValid())
        return QJsonValue::Null;
    // Converting to the time's own offset keeps the local wall time but makes ISODateWithMs write
    // the offset, such as +02:00, after the milliseconds.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QJsonValue Text(const QString &text) {
    // A null string becomes JSON null, while an empty non-null string stays "", so an unset value
    // differs from an empty one.
    return text.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

QJsonObject ItemObject(const TRunSummary::TItem &item) {
    QJsonObject object;
    object.insert(QStringLiteral("source"), item.Source);
    object.insert(QStringLiteral("destination"), item.Destination);
    object.insert(QStringLiteral("rowsRead"), item.RowsRead);
    object.insert(QStringLiteral("rowsWritten"), item.RowsWritten);
    object.insert(QStringLiteral("rowsFailed"), item.RowsFailed);
    object.insert(QStringLiteral("state"), item.State);
    object.insert(QStringLiteral("elapsedSeconds"), item.ElapsedSeconds);
    // Counts of a check that never ran would read as a check that found nothing.
    if (item.VerifyLevel.isEmpty()) {
        object.insert(QStringLiteral("verify"), QJsonValue::Null);
        object.insert(QStringLiteral("verified"), QJsonValue::Null);
        object.insert(QStringLiteral("mismatches"), QJsonValue::Null);
    } else {
        object.insert(QStringLiteral("verify"), item.VerifyLevel);
        object.insert(QStringLiteral("verified"), item.Verified);
        object.insert(QStringLiteral("mismatches"), item.Mismatches);
    }
    return object;
}

} // namespace

QJsonDocument TRunSummary::ToJson() const {
    QJsonObject root;
    root.insert(QStringLiteral("session"), Text(FSession));
    root.insert(QStringLiteral("logFile"), Text(FLogFile));
    root.insert(QStringLiteral("start"), Time(FStart));
    root.insert(QStringLiteral("end"), Time(FEnd));
    root.insert(QStringLiteral("exitStatus"), FExitStatus);
    QJsonArray items;
    for (const TItem &item : FItems)
        items.append(ItemObject(item));
    root.insert(QStringLiteral("items"), items);
    return QJsonDocument(root);
}

QString TRunSummary::Save(const QString &fileName) const {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QByteArray json = ToJson().toJson(QJsonDocument::Indented);
    // A short write cancels the save and leaves any existing target untouched. The reason is read
    // before cancelWriting runs.
    if (file.write(json) != json.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    // Commit puts the written file in place of the target, and only then does the new document
    // appear.
    if (!file.commit())
        return file.errorString();
    return {};
}
