/*
 * Implements the save questions and the file-name rules for one session. NeedSave asks only about
 * a non-empty, changed session. ShowSaveDialog fills a request from the session, lets the UI run
 * it and saves to the name it hands back. CheckFileName turns a typed name into a full path that
 * exists or can be created. With no UI installed, nothing is asked and nothing is saved.
 */
#include "session/USessionSaver.h"

#include "platform/UFolders.h"
#include "session/UTaskSession.h"

#include <QDir>
#include <QFile>

namespace {

const QString Crlf = QStringLiteral("\r\n");

// A slash of either kind means the name already names a folder; a name like "a.ini" has none, so
// it is placed in the documents subfolder.
bool HasFolder(const QString &name) {
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'));
}

// The dot must come after the last separator. For "C:/x.d/name" the dot is at 4 and the separator
// at 6, so the name has no extension and gets one added. With no separator the separator index is
// -1, so any dot counts.
bool HasExtension(const QString &name) {
    const qsizetype separator =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return name.lastIndexOf(QLatin1Char('.')) > separator;
}

} // namespace

bool TSessionSaver::NeedSave() {
    if (FSession.IsEmpty() || !FSession.IsChanged())
        return false;
    return AskSaveChanged();
}

bool TSessionSaver::AskSaveChanged() {
    if (!FUI)
        return false;
    return FUI->Confirm(QStringLiteral("Save changed session now?") + Crlf + FSession.Caption());
}

bool TSessionSaver::ShowSaveDialog() {
    // Cleared first so that a cancelled dialog, or a call with no UI, never reports the batch-file
    // choice of an earlier call.
    FMakeBatchFile = false;
    if (!FUI)
        return false;
    TSessionSaveRequest request;
    request.FileName = FSession.FileName();
    request.Filter = FSession.Filter();
    request.DefaultExt = FSession.DefaultExt();
    request.Description = SaveDescription(FSession.Caption());
    if (!FUI->ShowSaveDialog(request))
        return false;
    // Taken only from an accepted dialog, so MakeBatchFile describes this call alone.
    FMakeBatchFile = request.MakeBatchFile;
    FSession.SaveToFile(request.FileName);
    return true;
}

TSessionFileNameCheck TSessionSaver::CheckFileName(const QString &typed, const QString &defaultExt) {
    TSessionFileNameCheck check;
    QString name = typed.trimmed();
    if (name.isEmpty()) {
        check.Message = EmptyNameMessage;
        return check;
    }
    if (!HasFolder(name)) {
        // Only a bare name has its blanks replaced: "my session" becomes "my_session" in this
        // folder. The result of mkpath is not checked here.
        const QString folder = GetMyDocumentsFolder() + QStringLiteral("/Tallowmere");
        QDir().mkpath(folder);
        name = folder + QLatin1Char('/') + name.replace(QLatin1Char(' '), QLatin1Char('_'));
    }
    if (!HasExtension(name))
        name += QLatin1Char('.') + defaultExt;
    check.FileName = name;
    // An existing file is accepted without being touched; only a new name is test-created.
    if (QFile::exists(name)) {
        check.Accepted = true;
        return check;
    }
    const QString reason = TryCreateFile(name);
    if (!reason.isEmpty()) {
        check.Message = QStringLiteral("Can not create Session file \"%1\": %2, please select another file.")
                            .arg(name, reason);
        return check;
    }
    check.Accepted = true;
    return check;
}

// Each CR LF pair becomes two blanks, so a multi-line caption fits on one line; a lone CR or LF
// stays as it is.
QString TSessionSaver::SaveDescription(const QString &caption) {
    QString oneLine = caption;
    oneLine.replace(Crlf, QStringLiteral("  "));
    return QStringLiteral("Save Session (") + oneLine + QLatin1Char(')');
}
