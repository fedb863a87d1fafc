/*
 * Tests how TDBReadSettings chooses its fetch row count from the app's config.ini: a valid
 * ReadBuffer under DBRead wins, then the one under Unload, then DefaultReadBuffer. Each case
 * deletes the file, writes only the keys it sets, and calls Reload before reading Instance.
 */
#include "platform/UFolders.h"
#include "platform/UMyIniFile.h"
#include "source/UDBReadSettings.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(SourceSettingsTest, ReadBufferFromDBReadThenUnloadWithinRange) {
    const QString fileName = GetAppDataFolder("Tallowmere") + "config.ini";
    // With no file at all, FetchRows falls back to DefaultReadBuffer.
    QFile::remove(fileName);
    TDBReadSettings::Reload();
    const int byDefault = TDBReadSettings::DefaultReadBuffer;
    EXPECT_EQ(TDBReadSettings::Instance().FetchRows(), byDefault);
    const QString defaultText = QString::number(byDefault);
    // Zero, negative, non-numeric and 70000 values fall back, while 65535 is accepted. A DBRead
    // value equal to the default counts as unset, so Unload's 65535 wins there. Any other valid
    // DBRead value beats Unload, as 120 and 50 over 300 show.
    const struct {
        QString dbRead;
        QString unload;
        int fetchRows;
    } cases[] = {
        {"200", "", 200},      {"0", "", byDefault},   {"70000", "", byDefault},
        {"-3", "", byDefault}, {"", "300", 300},       {defaultText, "65535", 65535},
        {"120", "300", 120},   {"abc", "", byDefault}, {"50", "300", 50},
    };
    for (const auto &c : cases) {
        QFile::remove(fileName);
        TMyIniFile ini(fileName);
        if (!c.dbRead.isEmpty())
            ini.WriteString("DBRead", "ReadBuffer", c.dbRead);
        if (!c.unload.isEmpty())
            ini.WriteString("Unload", "ReadBuffer", c.unload);
        TDBReadSettings::Reload();
        EXPECT_EQ(TDBReadSettings::Instance().FetchRows(), c.fetchRows)
            << c.dbRead.toStdString() << "/" << c.unload.toStdString();
    }
    // Removing the file and reloading at the end lets later tests start from the defaults.
    QFile::remove(fileName);
    TDBReadSettings::Reload();
}
