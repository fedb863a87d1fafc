/*
 * Converts between settings-store texts, command-line words and typed values for the logon
 * options. Reads with a default fall back quietly, while the required reads raise "Invalid data
 * type for '<name>'".
 */
#include "logon/ULogonValues.h"

#include "platform/UExceptions.h"
#include "platform/USettingsStore.h"

namespace {

EError InvalidData(const QString &name) {
    return EError(QStringLiteral("Invalid data type for '%1'").arg(name));
}

} // namespace

bool TLogonValues::ReadBool(const TSettingsStore &store, const QString &name, bool def) {
    if (!store.ValueExists(name))
        return def;
    return TextToBool(store.ReadString(name), def);
}

bool TLogonValues::ReadRequiredBool(const TSettingsStore &store, const QString &name) {
    if (!store.ValueExists(name))
        throw InvalidData(name);
    // A value that is present but unreadable counts as false rather than raising.
    return TextToBool(store.ReadString(name), false);
}

int TLogonValues::ReadRequiredInt(const TSettingsStore &store, const QString &name) {
    bool ok = false;
    const int value = store.ReadString(name).trimmed().toInt(&ok);
    // The value is read first and its existence checked after; a missing value, or a non-integer
    // such as "12a", raises.
    if (!store.ValueExists(name) || !ok)
        throw InvalidData(name);
    return value;
}

void TLogonValues::WriteBool(TSettingsStore &store, const QString &name, bool value) {
    store.WriteString(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TLogonValues::WriteInt(TSettingsStore &store, const QString &name, int value) {
    store.WriteString(name, QString::number(value));
}

bool TLogonValues::TextToBool(const QString &text, bool def) {
    const QString trimmed = text.trimmed();
    // "TRUE" and " false " match as words. Otherwise "-1" or "2" is true, "0" is false, and "yes"
    // gives def.
    if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int number = trimmed.toInt(&ok);
    return ok ? number != 0 : def;
}

int TLogonValues::TextToInt(const QString &text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

QString TLogonValues::ParamValue(const QStringList &params, const QString &key) {
    for (const QString &word : params) {
        const qsizetype eq = word.indexOf(QLatin1Char('='));
        // The key is compared case-insensitively with the part before the first "=", so
        // "DB2_PORT=5=0" yields "5=0". Words without "=" are skipped, and the first match wins.
        if (eq >= 0 && QStringView(word).left(eq).compare(key, Qt::CaseInsensitive) == 0)
            return word.mid(eq + 1);
    }
    return {};
}

QString TLogonValues::TrimmedParam(const QStringList &params, const QString &key) {
    return Trim(ParamValue(params, key));
}

QString TLogonValues::Trim(const QString &text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    // Drops every character up to code 32 at both ends, control characters included, so "\t
    // abc\r\n" becomes "abc".
    while (first < last && text.at(first).unicode() <= u' ')
        ++first;
    while (last > first && text.at(last - 1).unicode() <= u' ')
        --last;
    return text.mid(first, last - first);
}
