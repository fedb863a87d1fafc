/*
 * Tests a settings store addressed by backslash-separated key paths, kept in a file under
 * XDG_CONFIG_HOME that group and others cannot read, and a recent-file list held in that store.
 */
#include "platform/URecentFileList.h"
#include "platform/USettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(SettingsStoreTest, ValuesLiveBelowTheKeyPathInTheUsersConfigFolder) {
    {
        TSettingsStore store(QStringLiteral("Software\\Corvinex\\DB2List\\db1"));
        store.WriteString(QStringLiteral("Server"), QStringLiteral("SAMPLE"));
        // Flush writes to disk before this store goes away, so the second store reads back from
        // the file.
        store.Flush();
    }
    TSettingsStore store(QStringLiteral("Software\\Corvinex\\DB2List\\db1"));
    EXPECT_EQ(store.ReadString(QStringLiteral("Server")), QStringLiteral("SAMPLE"));
    EXPECT_EQ(store.ReadString(QStringLiteral("Missing"), QStringLiteral("d")), QStringLiteral("d"));
    // SubKeys lists the child keys under a path, so db1 shows up under its parent.
    EXPECT_TRUE(TSettingsStore(QStringLiteral("Software\\Corvinex\\DB2List"))
                    .SubKeys()
                    .contains(QStringLiteral("db1")));
    const QString file = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Corvinex/DB2List.conf");
    EXPECT_TRUE(QFileInfo::exists(file));
    // Stored logons hold enciphered passwords.
    EXPECT_EQ(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

TEST(SettingsStoreTest, RecentListKeepsTenMostRecentFirst) {
    TRecentFileList list(QStringLiteral("Software\\Corvinex\\Tallowmere\\TableToCollectionSessions"));
    // Eleven adds overflow the ten places, so the oldest, /s/1.uld, is dropped.
    for (int i = 1; i <= 11; ++i)
        list.Add(QStringLiteral("/s/%1.uld").arg(i));
    QStringList items = list.Items();
    ASSERT_EQ(items.size(), 10);
    EXPECT_EQ(items.first(), QStringLiteral("/s/11.uld"));
    EXPECT_FALSE(items.contains(QStringLiteral("/s/1.uld")));

    // Adding an entry already present moves it to the front without a duplicate, and the size
    // stays at 10.
    list.Add(QStringLiteral("/s/5.uld"));
    items = list.Items();
    EXPECT_EQ(items.size(), 10);
    EXPECT_EQ(items.first(), QStringLiteral("/s/5.uld"));
    EXPECT_EQ(items.count(QStringLiteral("/s/5.uld")), 1);
}

} // namespace
