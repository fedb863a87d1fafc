/*
 * Caches the launch-window setting in a function-local optional, so the store is read at most once
 * per process. A write sets the cache first and then flushes the store at once.
 */
#include "app/UAppSettings.h"

#include "platform/USettingsStore.h"

#include <optional>

namespace {

const QString Key = QStringLiteral("Software\\Corvinex\\Tallowmere");
const QString NotShowLaunchValue = QStringLiteral("NotShowLaunch");

std::optional<bool> &Cached() {
    static std::optional<bool> showLaunch;
    return showLaunch;
}

} // namespace

bool TAppSettings::ShowLaunch() {
    if (!Cached()) {
        // Stored negated, as "-1" for true and "0" for false.
        const QString text = TSettingsStore(Key).ReadString(NotShowLaunchValue, QStringLiteral("0"));
        // Text that does not parse as a number gives 0, which shows the launch window.
        Cached() = text.trimmed().toInt() == 0;
    }
    return *Cached();
}

void TAppSettings::SetShowLaunch(bool value) {
    Cached() = value;
    TSettingsStore store(Key);
    store.WriteString(NotShowLaunchValue, value ? QStringLiteral("0") : QStringLiteral("-1"));
    store.Flush();
}
