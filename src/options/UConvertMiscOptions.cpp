#include "options/UConvertMiscOptions.h"

#include "platform/UMyIniFile.h"

void TConvertMiscOptions::SaveToFile(const QString &fileName, const QString &section) {
    TMyIniFile ini(fileName);
    ini.WriteInteger(section, QStringLiteral("ErrorsToAllow"), FErrorsToAllow);
    ini.WriteString(section, QStringLiteral("LogFile"), FLogFile);
}

void TConvertMiscOptions::LoadFromFile(const QString &fileName, const QString &section) {
    const TMyIniFile ini(FullPath(fileName));
    FErrorsToAllow = ini.ReadInteger(section, QStringLiteral("ErrorsToAllow"), DefaultErrorsToAllow);
    FLogFile = ini.ReadString(section, QStringLiteral("LogFile"));
}

bool TConvertMiscOptions::SameAs(const TDataConvertModel &other) const {
    const auto &o = CastTo<TConvertMiscOptions>(other);
    return FErrorsToAllow == o.FErrorsToAllow && FLogFile == o.FLogFile;
}
