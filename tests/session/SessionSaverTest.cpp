// The save dialog's name rules, the questions asked before a session is
// dropped, the ".bak" copy and the recent list, on a session kind of the
// tests' own that writes one key.
#include "support/QStringPrinter.h"

#include "batch/ULogonBatchFileCreator.h"
#include "platform/UFolders.h"
#include "platform/UMyIniFile.h"
#include "session/USessionManager.h"
#include "session/USessionSaver.h"
#include "session/UTaskSession.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Keeps one value under "Value"; a session whose value was never set is empty.
class TNoteSession : public TTaskSession {
public:
    // The four settings line up with what the tests below check: the first string ends the
    // recent-list key path, the second is the dialog filter, the third is the default extension,
    // and the fourth is the ini section that holds "Value".
    explicit TNoteSession(QString value = {}) : Value(std::move(value)) {
        ApplySetting({QStringLiteral("NoteSessions"), QStringLiteral("Note Session(*.uln)|*.uln"),
                      QStringLiteral("uln"), QStringLiteral("Convert")});
    }

    // The base save runs first. This class writes only its one key, so the tests rely on the base
    // save for the ".bak" copy, for keeping the other keys and for the recent list.
    void SaveToFile(const QString &fileName) override {
        TTaskSession::SaveToFile(fileName);
        WriteOptions(fileName);
    }
    // The base load runs first, which the recent-list test shows moves the file to the top of the
    // list. Only after that is "Value" read back from the kind's section.
    void LoadFromFile(const QString &fileName) override {
        TTaskSession::LoadFromFile(fileName);
        Value = TMyIniFile(fileName).ReadString(Section(), QStringLiteral("Value"));
    }
    // Only Value is compared. A session read from a file and left alone matches that file, so the
    // manager asks no question about it.
    bool SameAs(const TTaskSession &other) const override {
        return Value == static_cast<const TNoteSession &>(other).Value;
    }
    void WriteOptions(const QString &fileName) override {
        TMyIniFile(fileName).WriteString(Section(), QStringLiteral("Value"), Value);
    }
    // A session counts as empty only when it has neither a file name nor a value, so a
    // default-built TNoteSession is never offered for saving.
    bool IsEmpty() const override { return FileName().isEmpty() && Value.isEmpty(); }
    std::unique_ptr<TTaskSession> NewOfSameKind() const override { return std::make_unique<TNoteSession>(); }
    // The save question uses this text as it is. The dialog title gets it with each of "\r" and
    // "\n" turned into a space, so "From : v\r\nTo : there" becomes "From : v  To : there", with
    // two spaces.
    QString Describe() const override {
        return QStringLiteral("From : ") + Value + QStringLiteral("\r\nTo : there");
    }

    QString Value;
};

// Answers as told and remembers what it was asked.
class TScriptedSaveUI : public TSessionSaveUI {
public:
    // Each question is recorded before the scripted answer is returned, so tests can count and
    // read them afterwards.
    bool Confirm(const QString &text) override {
        Questions.append(text);
        return ConfirmAnswer;
    }
    // The request is recorded before it is filled in, so Requests shows what the manager offered.
    // An empty FileToAccept plays the part of pressing Cancel.
    bool ShowSaveDialog(TSessionSaveRequest &request) override {
        Requests.append(request);
        if (FileToAccept.isEmpty())
            return false;
        request.FileName = FileToAccept;
        request.MakeBatchFile = PressBatchButton;
        return true;
    }

    // Starts as "yes", so questions are accepted unless a test turns this off.
    bool ConfirmAnswer = true;
    QString FileToAccept;
    // When true, the accepted dialog also asks for the batch file window.
    bool PressBatchButton = false;
    QStringList Questions;
    QList<TSessionSaveRequest> Requests;
};

// Names typed without a folder are expected to land in this folder.
QString DocumentsSessionFolder() {
    return GetMyDocumentsFolder() + QStringLiteral("/Tallowmere");
}

} // namespace

// Bare names go to the documents folder, with inner spaces turned into underscores and outer
// spaces trimmed. Names with a folder keep their spaces. ".uld" is added only when no extension
// was typed.
TEST(SessionFileName, TypedNamesBecomeSessionFileNames) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    // The file is given content first, so the test can prove that accepting an existing file
    // leaves it untouched.
    QFile existing(folder + QStringLiteral("/kept.txt"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();

    struct Case {
        QString Typed;
        QString Expected;
    };
    // For example, "  nightly  " is trimmed and becomes "nightly.uld" in the documents folder,
    // while "<folder>/with folder" keeps its space and only gains ".uld".
    const Case cases[] = {
        {QStringLiteral("daily run"), DocumentsSessionFolder() + QStringLiteral("/daily_run.uld")},
        {QStringLiteral("  nightly  "), DocumentsSessionFolder() + QStringLiteral("/nightly.uld")},
        {folder + QStringLiteral("/with folder"), folder + QStringLiteral("/with folder.uld")},
        {folder + QStringLiteral("/other.ext"), folder + QStringLiteral("/other.ext")},
        {folder + QStringLiteral("/kept.txt"), folder + QStringLiteral("/kept.txt")},
    };
    for (const Case &c : cases) {
        // Each failure message then names the typed text that caused it.
        SCOPED_TRACE(c.Typed.toStdString());
        const TSessionFileNameCheck check = TSessionSaver::CheckFileName(c.Typed, QStringLiteral("uld"));
        EXPECT_TRUE(check.Accepted) << check.Message.toStdString();
        EXPECT_EQ(check.FileName, c.Expected);
        // Every accepted name exists on disk afterwards, including the ones that were only typed.
        EXPECT_TRUE(QFile::exists(c.Expected));
    }
    // An existing file is accepted as it is, not emptied.
    QFile kept(folder + QStringLiteral("/kept.txt"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
}

// A blank name is refused with a fixed message. A path whose folder is missing gets a message that
// names the file, gives a reason and asks for another file.
TEST(SessionFileName, RefusedNamesSayWhy) {
    const TSessionFileNameCheck empty =
        TSessionSaver::CheckFileName(QStringLiteral("   "), QStringLiteral("uld"));
    EXPECT_FALSE(empty.Accepted);
    EXPECT_EQ(empty.Message, QStringLiteral("Please choose/enter Sessoin file."));

    QTemporaryDir dir;
    const QString unwritable = dir.path() + QStringLiteral("/no such folder/s.uld");
    const TSessionFileNameCheck check = TSessionSaver::CheckFileName(unwritable, QStringLiteral("uld"));
    EXPECT_FALSE(check.Accepted);
    const QString prefix =
        QStringLiteral("Can not create Session file \"") + unwritable + QStringLiteral("\": ");
    EXPECT_TRUE(check.Message.startsWith(prefix)) << check.Message.toStdString();
    EXPECT_TRUE(check.Message.endsWith(QStringLiteral(", please select another file.")));
    // The reason between the prefix and the closing phrase must not be empty.
    EXPECT_GT(check.Message.size(), prefix.size() + QStringLiteral(", please select another file.").size());
}

// Saving over an existing file copies its exact old text to "<name>.bak" and changes only "Value".
// Keys of other sections and unknown keys of the kind's section stay as they were.
TEST(SessionSaving, SavingOverAFileKeepsABackupAndForeignKeys) {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/s.uln");
    {
        // The block ends the ini object's life before the file's text is captured for comparison.
        TMyIniFile ini(file);
        ini.WriteString(QStringLiteral("SourceDB"), QStringLiteral("Server"), QStringLiteral("db2host"));
        ini.WriteString(QStringLiteral("Convert"), QStringLiteral("Value"), QStringLiteral("old"));
        ini.WriteString(QStringLiteral("Convert"), QStringLiteral("Foreign"), QStringLiteral("kept"));
    }
    const QString before = ReadFileText(file);

    TNoteSession session(QStringLiteral("new"));
    session.SaveToFile(file);

    EXPECT_EQ(ReadFileText(file + QStringLiteral(".bak")), before);
    const TMyIniFile ini(file);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Convert"), QStringLiteral("Value")), QStringLiteral("new"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Convert"), QStringLiteral("Foreign")), QStringLiteral("kept"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("SourceDB"), QStringLiteral("Server")),
              QStringLiteral("db2host"));

    // A second save replaces the older backup.
    const QString secondBefore = ReadFileText(file);
    session.Value = QStringLiteral("newer");
    session.SaveToFile(file);
    EXPECT_EQ(ReadFileText(file + QStringLiteral(".bak")), secondBefore);
}

// Eleven saves push the first file out, which leaves ten entries.
TEST(SessionSaving, TheEleventhSavedFileDropsTheOldestRecentEntry) {
    QTemporaryDir dir;
    TNoteSession session(QStringLiteral("x"));
    QStringList saved;
    for (int i = 1; i <= 11; ++i) {
        saved.append(dir.path() + QStringLiteral("/s%1.uln").arg(i));
        session.SaveToFile(saved.last());
    }
    // The key path ends with the first setting passed to ApplySetting, so every session of this
    // kind shares one list.
    EXPECT_EQ(session.RecentFiles().KeyPath(),
              QStringLiteral("Software\\Corvinex\\Tallowmere\\NoteSessions"));

    // A fresh session of the kind sees the same list: most recent first, the first file gone.
    TNoteSession fresh;
    // The expected list runs from s11 down to s2, which is ten entries, newest first.
    QStringList expected;
    for (int i = 11; i >= 2; --i)
        expected.append(saved[i - 1]);
    EXPECT_EQ(fresh.RecentFiles().Items(), expected);

    // Reading a file moves it to the top.
    fresh.LoadFromFile(saved[4]);
    // s5 was already in the list, so reading it moves it to the front and the count stays at ten.
    EXPECT_EQ(fresh.RecentFiles().Items().first(), saved[4]);
    EXPECT_EQ(fresh.RecentFiles().Items().size(), 10);
}

// An empty session and a session that still matches its file are never asked about. A changed
// session is asked about, and the answer becomes the result.
TEST(SessionManager, AsksOnlyForChangedSessionsThatAreNotEmpty) {
    QTemporaryDir dir;
    TScriptedSaveUI ui;
    TSessionManager manager;
    manager.SetUI(&ui);

    TNoteSession empty;
    EXPECT_FALSE(manager.NeedSave(empty));

    const QString file = dir.path() + QStringLiteral("/s.uln");
    TNoteSession saved(QStringLiteral("v1"));
    saved.SaveToFile(file);
    TNoteSession read;
    read.LoadFromFile(file);
    // The read session matches its file, so no question is asked.
    EXPECT_FALSE(manager.NeedSave(read));
    EXPECT_TRUE(ui.Questions.isEmpty());

    read.Value = QStringLiteral("v2");
    EXPECT_TRUE(manager.NeedSave(read));
    ui.ConfirmAnswer = false;
    // The same change asked about again with a "no" answer returns false, which makes two
    // questions in all.
    EXPECT_FALSE(manager.NeedSave(read));
    ASSERT_EQ(ui.Questions.size(), 2);
    // A session with a file is named by its path in the question.
    EXPECT_EQ(ui.Questions[0], QStringLiteral("Save changed session now?\r\n") + file);

    TNoteSession unsaved(QStringLiteral("v"));
    ui.ConfirmAnswer = true;
    EXPECT_TRUE(manager.NeedSave(unsaved));
    // A session without a file is named by its Describe text instead.
    EXPECT_EQ(ui.Questions.last(), QStringLiteral("Save changed session now?\r\nFrom : v\r\nTo : there"));
}

TEST(SessionManager, SaveAsSavesTheAcceptedFileAndOpensTheBatchWindowOnRequest) {
    QTemporaryDir dir;
    TScriptedSaveUI ui;
    QStringList batchWindows;
    // The dialog hook is static. It is replaced here with a recorder and reset at the end, so no
    // real window opens and later tests do not see the hook.
    TLogonBatchFileCreator::SetDialog([&](TLogonBatchFileCreator &, const QString &file) {
        batchWindows.append(file);
        return true;
    });
    TLogonBatchFileCreator creator;
    TSessionManager manager(&creator);
    manager.SetUI(&ui);

    TNoteSession session(QStringLiteral("v"));
    // With no file to accept, the dialog counts as cancelled, so SaveAs returns false.
    EXPECT_FALSE(manager.SaveAs(session)); // cancelled
    ASSERT_EQ(ui.Requests.size(), 1);
    EXPECT_EQ(ui.Requests[0].Description, QStringLiteral("Save Session (From : v  To : there)"));
    EXPECT_EQ(ui.Requests[0].Filter, QStringLiteral("Note Session(*.uln)|*.uln"));
    EXPECT_EQ(ui.Requests[0].DefaultExt, QStringLiteral("uln"));
    // The session has never been saved, so the first dialog is offered no file name.
    EXPECT_TRUE(ui.Requests[0].FileName.isEmpty());

    ui.FileToAccept = dir.path() + QStringLiteral("/a.uln");
    EXPECT_TRUE(manager.SaveAs(session));
    // The accepted name becomes the session's file.
    EXPECT_EQ(session.FileName(), ui.FileToAccept);
    EXPECT_TRUE(batchWindows.isEmpty());

    ui.FileToAccept = dir.path() + QStringLiteral("/b.uln");
    ui.PressBatchButton = true;
    EXPECT_TRUE(manager.SaveAs(session));
    // The second dialog is seeded with the file from the first save, which shows that the request
    // carries the current file name.
    EXPECT_EQ(ui.Requests.last().FileName, dir.path() + QStringLiteral("/a.uln"));
    // The batch window opens once, only after the button was pressed, and it is given the newly
    // accepted file.
    EXPECT_EQ(batchWindows, QStringList{ui.FileToAccept});
    TLogonBatchFileCreator::SetDialog(nullptr);
}
