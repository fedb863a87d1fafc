#include "options/UConvertRowsSelectOptions.h"

#include "platform/UExceptions.h"
#include "platform/UMyIniFile.h"

#include <limits>

namespace {

// A row count of the file: empty is 0; anything but a whole number from 0 to
// the largest count a session can hold is refused, with the key named, so a
// typing slip never converts (or drops) a different range of rows.
int ReadRowCount(const TMyIniFile &ini, const QString &section, const QString &key) {
    const QString text = ini.ReadStringStd(section, key).trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qlonglong value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                                ? text.mid(2).toLongLong(&ok, 16)
                                : text.toLongLong(&ok, 10);
    if (!ok || value < 0 || value > std::numeric_limits<int>::max())
        throw EError(QStringLiteral("[%1] %2: '%3' is not a row count from 0 to %4")
                         .arg(section, key, text.left(40))
                         .arg(std::numeric_limits<int>::max()));
    return static_cast<int>(value);
}

} // namespace

void TConvertRowsSelectOptions::SaveToFile(const QString &fileName, const QString &section) {
    TMyIniFile ini(fileName);
    ini.WriteString(section, QStringLiteral("LoadRowsType"), FLoadRowsType);
    ini.WriteInteger(section, QStringLiteral("LoadRows"), FLoadRows);
    ini.WriteInteger(section, QStringLiteral("SkipRows"), FSkipRows);
}

void TConvertRowsSelectOptions::LoadFromFile(const QString &fileName, const QString &section) {
    const TMyIniFile ini(FullPath(fileName));
    FLoadRowsType = ini.ReadStringStd(section, QStringLiteral("LoadRowsType"));
    FLoadRows = ReadRowCount(ini, section, QStringLiteral("LoadRows"));
    FSkipRows = ReadRowCount(ini, section, QStringLiteral("SkipRows"));
}

bool TConvertRowsSelectOptions::SameAs(const TDataConvertModel &other) const {
    const auto &o = CastTo<TConvertRowsSelectOptions>(other);
    return FLoadRowsType == o.FLoadRowsType && FLoadRows == o.FLoadRows && FSkipRows == o.FSkipRows;
}

bool TConvertRowsSelectOptions::IsPart() const {
    return FLoadRowsType.toLower() == QLatin1String("part");
}
