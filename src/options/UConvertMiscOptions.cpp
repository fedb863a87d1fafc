/*
 * Saves, loads and compares the run's miscellaneous settings: the error allowance, log file, batch
 * size, summary file and check level. An empty batch size or check level takes its default on
 * loading, but one that cannot be read is refused instead. The summary file and check level are
 * looked for in the session's section first and in a section "Misc" after. SummaryFileOf reads
 * only that one key, from the "Convert" section of a session file.
 */
#include "options/UConvertMiscOptions.h"

#include "platform/UExceptions.h"
#include "platform/UMyIniFile.h"

namespace {

// Larger batches gain nothing measurable and hold more rows in memory.
constexpr qlonglong MaxBatchSize = 100000;

int ReadBatchSize(const TMyIniFile &ini, const QString &section) {
    const QString key = QStringLiteral("BatchSize");
    const QString text = ini.ReadStringStd(section, key).trimmed();
    if (text.isEmpty())
        return TConvertMiscOptions::DefaultBatchSize;
    bool ok = false;
    // Only base 10 is accepted, so "0x10" and "1e3" are refused; e.g. "2000" passes, while "0" or
    // "100001" raise EError naming the section, the key and at most 40 characters of the text.
    const qlonglong value = text.toLongLong(&ok, 10);
    if (!ok || value < 1 || value > MaxBatchSize)
        throw EError(QStringLiteral("[%1] %2: '%3' is not a batch size from 1 to %4")
                         .arg(section, key, text.left(40))
                         .arg(MaxBatchSize));
    return static_cast<int>(value);
}

const QString MiscSection = QStringLiteral("Misc");
const QString SummaryFileKey = QStringLiteral("SummaryFile");
const QString VerifyKey = QStringLiteral("Verify");

// The key of the session's section, else of a section "Misc" (where these
// settings are often written by hand).
QString ReadMisc(const TMyIniFile &ini, const QString &section, const QString &key) {
    if (ini.ValueExists(section, key))
        return ini.ReadString(section, key).trimmed();
    return ini.ReadString(MiscSection, key).trimmed();
}

} // namespace

bool TConvertMiscOptions::ParseVerify(const QString &text, TVerifyLevel &level) {
    const QString word = text.trimmed().toLower();
    // Empty counts as off, so a file with no Verify key loads as off; the word is matched after
    // trimming, in any case.
    if (word.isEmpty() || word == QLatin1String("off")) {
        level = TVerifyLevel::Off;
        return true;
    }
    if (word == QLatin1String("count")) {
        level = TVerifyLevel::Count;
        return true;
    }
    return false;
}

QString TConvertMiscOptions::VerifyText(TVerifyLevel level) {
    return level == TVerifyLevel::Count ? QStringLiteral("count") : QStringLiteral("off");
}

QString TConvertMiscOptions::VerifyLevels() {
    return QStringLiteral("off, count");
}

QString TConvertMiscOptions::SummaryFileOf(const QString &sessionFile) {
    const TMyIniFile ini(sessionFile);
    return ReadMisc(ini, QStringLiteral("Convert"), SummaryFileKey);
}

void TConvertMiscOptions::SaveToFile(const QString &fileName, const QString &section) {
    TMyIniFile ini(fileName);
    ini.WriteInteger(section, QStringLiteral("ErrorsToAllow"), FErrorsToAllow);
    ini.WriteString(section, QStringLiteral("LogFile"), FLogFile);
    ini.WriteInteger(section, QStringLiteral("BatchSize"), FBatchSize);
    // Only values other than the defaults are written, so reading back a file without these keys
    // gives the same defaults.
    if (!FSummaryFile.isEmpty())
        ini.WriteString(section, SummaryFileKey, FSummaryFile);
    if (FVerify != TVerifyLevel::Off)
        ini.WriteString(section, VerifyKey, VerifyText(FVerify));
}

void TConvertMiscOptions::LoadFromFile(const QString &fileName, const QString &section) {
    const TMyIniFile ini(FullPath(fileName));
    // A missing ErrorsToAllow becomes 50, even though the field itself starts at 0.
    FErrorsToAllow = ini.ReadInteger(section, QStringLiteral("ErrorsToAllow"), DefaultErrorsToAllow);
    FLogFile = ini.ReadString(section, QStringLiteral("LogFile"));
    FBatchSize = ReadBatchSize(ini, section);
    FSummaryFile = ReadMisc(ini, section, SummaryFileKey);
    // A check asked for and not understood must not pass as no check.
    const QString verify = ReadMisc(ini, section, VerifyKey);
    if (!ParseVerify(verify, FVerify))
        throw EError(QStringLiteral("[%1] %2: '%3' is not one of %4")
                         .arg(section, VerifyKey, verify.left(40), VerifyLevels()));
}

bool TConvertMiscOptions::SameAs(const TDataConvertModel &other) const {
    const auto &o = CastTo<TConvertMiscOptions>(other);
    return FErrorsToAllow == o.FErrorsToAllow && FLogFile == o.FLogFile && FBatchSize == o.FBatchSize &&
           FSummaryFile == o.FSummaryFile && FVerify == o.FVerify;
}
