/*
 * Tests an ini file read and written by profile rules. Section and key names match regardless of
 * case, names and values are trimmed, a value wrapped in one matching pair of quotes loses them,
 * hex integers are read, and bad or missing values give the default. A write changes only its own
 * line, puts new keys at the end of their section and new sections at the end of the file, and
 * keeps comments, blank lines and CRLF line ends.
 */
#include "platform/UExceptions.h"
#include "platform/UMyIniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ProfileIniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        FileName = Dir.filePath(QStringLiteral("session.uld"));
    }

    void Write(const QByteArray &bytes) {
        QFile file(FileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray Bytes() const {
        QFile file(FileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir Dir;
    QString FileName;
};

TEST_F(ProfileIniFileTest, ReadsByTheProfileRules) {
    // The "Table" key in [Other] must not answer for [convert], and the last line ends in a bare
    // LF. Example: "  table =  EMPLOYEE  " read as TABLE gives EMPLOYEE.
    Write("[Other]\r\nTable=wrong\r\n[convert]\r\n  table =  EMPLOYEE  \r\nQuoted=\"a b\"\r\nSingle='x'\r\n"
          "Half=\"open\r\nInner=a\"b\"c\r\nEmpty=\r\nHex=0x1F\r\nBadInt=12abc\r\nFlag=2\n");
    TMyIniFile ini(FileName);
    const struct {
        const char *Key;
        const char *Expected;
    } strings[] = {{"TABLE", "EMPLOYEE"}, {"Quoted", "a b"}, {"Single", "x"},   {"Half", "\"open"},
                   {"Inner", "a\"b\"c"},  {"Empty", ""},     {"Missing", "def"}};
    for (const auto &c : strings)
        EXPECT_EQ(
            ini.ReadString(QStringLiteral("Convert"), QString::fromLatin1(c.Key), QStringLiteral("def")),
            QString::fromLatin1(c.Expected))
            << c.Key;
    // 0x1F reads as 31; "12abc" is not a whole number, so the default 7 comes back.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Convert"), QStringLiteral("Hex"), 0), 31);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Convert"), QStringLiteral("BadInt"), 7), 7);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Convert"), QStringLiteral("Missing"), 9), 9);
    // Flag=2 reads as true, so any non-zero digit counts.
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Convert"), QStringLiteral("Flag"), false));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("CONVERT")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Unload")));
    // Sections are listed as spelled in the file and in file order.
    EXPECT_EQ(ini.ReadSections(), (QStringList{QStringLiteral("Other"), QStringLiteral("convert")}));
}

TEST_F(ProfileIniFileTest, WritingReplacesInPlaceAppendsAtSectionEndAndKeepsEverythingElse) {
    Write(
        "; kept comment\r\n[Convert]\r\nColumns=A,B\r\nLogFile=old.log\r\n\r\n[SourceDB]\r\nServer=db1\r\n");
    TMyIniFile ini(FileName);
    // The existing line keeps its place but takes the key spelling the caller gave, LOGFILE.
    ini.WriteString(QStringLiteral("convert"), QStringLiteral("LOGFILE"), QStringLiteral("new.log"));
    // A new key goes after the section's last key, ahead of the blank line that separates
    // sections.
    ini.WriteString(QStringLiteral("Convert"), QStringLiteral("LoadType"), QStringLiteral("Append"));
    ini.WriteString(QStringLiteral("TargetDB"), QStringLiteral("Host"), QStringLiteral("localhost"));

    EXPECT_EQ(
        Bytes(),
        QByteArray("; kept comment\r\n[Convert]\r\nColumns=A,B\r\nLOGFILE=new.log\r\n"
                   "LoadType=Append\r\n\r\n[SourceDB]\r\nServer=db1\r\n[TargetDB]\r\nHost=localhost\r\n"));
}

TEST_F(ProfileIniFileTest, NewFileGetsTheSectionAndBooleansAsDigits) {
    TMyIniFile ini(FileName);
    ini.WriteBool(QStringLiteral("Convert"), QStringLiteral("ShowViews"), true);
    ini.WriteInteger(QStringLiteral("Convert"), QStringLiteral("ErrorsToAllow"), 0);
    // Booleans are written as the digits 1 and 0.
    EXPECT_EQ(Bytes(), QByteArray("[Convert]\r\nShowViews=1\r\nErrorsToAllow=0\r\n"));
}

TEST_F(ProfileIniFileTest, LongValuesAreReadToTheLimitOfEachReader) {
    TMyIniFile ini(FileName);
    const QString hundredThousand(100000, QLatin1Char('f'));
    const QString tooLong(TMyIniFile::MaxValueLength + 10, QLatin1Char('g'));
    ini.WriteString(QStringLiteral("Convert"), QStringLiteral("FieldsMaps"), hundredThousand);
    ini.WriteString(QStringLiteral("Convert"), QStringLiteral("Huge"), tooLong);

    EXPECT_EQ(ini.ReadString(QStringLiteral("Convert"), QStringLiteral("FieldsMaps")), hundredThousand);
    // ReadString cuts at MaxValueLength but returns the 100000-character value whole;
    // ReadStringStd cuts that same value at StdMaxValueLength.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Convert"), QStringLiteral("Huge")).size(),
              TMyIniFile::MaxValueLength);
    EXPECT_EQ(ini.ReadStringStd(QStringLiteral("Convert"), QStringLiteral("FieldsMaps")).size(),
              TMyIniFile::StdMaxValueLength);
}

TEST_F(ProfileIniFileTest, AFailedWriteNamesTheFile) {
    // The parent folder does not exist, so the write fails with "Unable to write to " followed by
    // the file name.
    TMyIniFile ini(Dir.filePath(QStringLiteral("no/such/folder/x.uld")));
    try {
        ini.WriteString(QStringLiteral("Convert"), QStringLiteral("Sql"), QStringLiteral("select 1"));
        FAIL() << "no exception";
    } catch (const EInOutError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to write to ") + ini.FileName());
    }
}

TEST_F(ProfileIniFileTest, KeysAndSectionsCanBeListedAndRemoved) {
    Write("[Convert]\r\nA=1\r\nB=2\r\n[SourceDB]\r\nC=3\r\n");
    TMyIniFile ini(FileName);
    EXPECT_EQ(ini.ReadSection(QStringLiteral("convert")),
              (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // Key and section names match regardless of case; erasing a section removes its header and
    // every key under it.
    ini.DeleteKey(QStringLiteral("Convert"), QStringLiteral("a"));
    ini.EraseSection(QStringLiteral("sourcedb"));
    EXPECT_EQ(Bytes(), QByteArray("[Convert]\r\nB=2\r\n"));
}

} // namespace
