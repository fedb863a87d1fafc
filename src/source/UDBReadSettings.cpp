/*
 * Keeps one settings object per process. Instance creates it on first use; Reload destroys it and
 * makes a new one, so a reference from an earlier Instance call does not survive a Reload.
 */
#include "source/UDBReadSettings.h"

#include "platform/UFolders.h"
#include "platform/UMyIniFile.h"

#include <QFileInfo>

#include <memory>

namespace {

std::unique_ptr<TDBReadSettings> &Current() {
    static std::unique_ptr<TDBReadSettings> settings;
    return settings;
}

} // namespace

TDBReadSettings::TDBReadSettings() {
    // Without the file, the member keeps its default of DefaultReadBuffer.
    const QString fileName = GetAppDataFolder(QStringLiteral("Tallowmere")) + QStringLiteral("config.ini");
    if (!QFileInfo::exists(fileName))
        return;
    const TMyIniFile ini(fileName);
    FReadBuffer = ini.ReadInteger(QStringLiteral("DBRead"), QStringLiteral("ReadBuffer"), DefaultReadBuffer);
    // "Unload" is read only when "DBRead" gives exactly the default, so an explicit DBRead value
    // of 1000 still lets Unload decide.
    if (FReadBuffer == DefaultReadBuffer)
        FReadBuffer =
            ini.ReadInteger(QStringLiteral("Unload"), QStringLiteral("ReadBuffer"), DefaultReadBuffer);
}

const TDBReadSettings &TDBReadSettings::Instance() {
    if (!Current())
        Current().reset(new TDBReadSettings());
    return *Current();
}

void TDBReadSettings::Reload() {
    Current().reset(new TDBReadSettings());
}

int TDBReadSettings::FetchRows() const {
    // Examples: 0 gives 1000, 70000 gives 1000, 500 gives 500.
    return FReadBuffer <= 0 || FReadBuffer > 65535 ? DefaultReadBuffer : FReadBuffer;
}
