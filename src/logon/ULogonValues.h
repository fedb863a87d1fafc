#pragma once

#include <QString>
#include <QStringList>

class TSettingsStore;

// Conversions shared by the logon options: how Booleans and integers sit in
// the settings store, and how a value is read from command-line words.
class TLogonValues {
public:
    TLogonValues() = delete;

    // A registry Boolean: written "1" or "0"; any non-zero integer or "True" reads as true.
    static bool ReadBool(const TSettingsStore &store, const QString &name, bool def);
    // A Boolean that an entry of this program always has; raises when it is missing.
    static bool ReadRequiredBool(const TSettingsStore &store, const QString &name);
    // An integer that an entry of this program always has; raises when it is missing or no integer.
    static int ReadRequiredInt(const TSettingsStore &store, const QString &name);
    static void WriteBool(TSettingsStore &store, const QString &name, bool value);
    static void WriteInt(TSettingsStore &store, const QString &name, int value);

    // "True"/"False" (any case) or an integer (non-zero is true); anything else gives def.
    static bool TextToBool(const QString &text, bool def);
    static QString BoolToText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
    // A decimal integer; raises EConvertError "'<text>' is not a valid integer value".
    static int TextToInt(const QString &text);

    // The value of the first command-line word "key=value" whose key matches
    // without regard to case; empty when there is none. The value is untrimmed.
    static QString ParamValue(const QStringList &params, const QString &key);
    // ParamValue trimmed of blanks and control characters at both ends.
    static QString TrimmedParam(const QStringList &params, const QString &key);
    // Removes blanks and control characters at both ends.
    static QString Trim(const QString &text);
};
