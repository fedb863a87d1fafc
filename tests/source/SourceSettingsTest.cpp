#include "platform/UFolders.h"
#include "platform/UMyIniFile.h"
#include "source/UDBReadSettings.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(SourceSettingsTest, ReadBufferFromDBReadThenUnloadWithinRange) {
    const QString fileName = GetAppDataFolder("Tallowmere") + "config.ini";
    QFile::remove(fileName);
    TDBReadSettings::Reload();
    EXPECT_EQ(TDBReadSettings::Instance().FetchRows(), 50);
    const struct {
        QString dbRead;
        QString unload;
        int fetchRows;
    } cases[] = {
        {"200", "", 200}, {"0", "", 50},          {"70000", "", 50},   {"-3", "", 50},
        {"", "300", 300}, {"50", "65535", 65535}, {"120", "300", 120}, {"abc", "", 50},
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
    QFile::remove(fileName);
    TDBReadSettings::Reload();
}
