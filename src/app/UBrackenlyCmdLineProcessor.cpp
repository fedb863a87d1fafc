/*
 * Runs one command-line conversion. It reads the session and verify parameters, logs on to the
 * source database and to MongoDB, runs the session file through a session command handler, and
 * finally writes a summary file. Each failure on the way sets the outcome to Failure and stops the
 * run. Finish reads the session parameter again when Process stopped before storing it. It can
 * still turn the outcome into Failure when the summary cannot be saved. The item results the
 * handler gathers feed that summary.
 */
#include "app/UBrackenlyCmdLineProcessor.h"

#include "app/UConvertSessionCmdHandler.h"
#include "log/ULogger.h"
#include "logon/UDBLogon.h"
#include "logon/UMongoLogon.h"
#include "logon/UMongoObjectFactory.h"
#include "logon/UPasswordSource.h"
#include "options/UConvertMiscOptions.h"
#include "platform/UExceptions.h"
#include "platform/UMyIniFile.h"
#include "session/USessionObjectFactory.h"
#include "source/UDBObjectFactory.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

bool TBrackenlyCmdLineProcessor::Process() {
    FSessionFile = Param(QStringLiteral("session"));
    // A check asked for and misspelt must not let the run pass unchecked.
    TConvertMiscOptions::TVerifyLevel level{};
    const QString verify = Param(QStringLiteral("verify"));
    // An unparsable level is echoed cut to 40 characters, to standard error and to the log, and
    // the run fails before any logon.
    if (!TConvertMiscOptions::ParseVerify(verify, level)) {
        const QString message = QStringLiteral("verify=%1 is not one of %2")
                                    .arg(verify.left(40), TConvertMiscOptions::VerifyLevels());
        std::fprintf(stderr, "tallowmere: %s\n", qUtf8Printable(message));
        Logger().Error(message);
        SetOutcome(Failure);
        return false;
    }
    if (!Logon()) {
        SetOutcome(Failure);
        return false;
    }
    // Without a session file the run stops after logging on, and the result is whatever outcome is
    // set by then.
    if (!FSessionFile.isEmpty())
        RunSession();
    return Outcome() == Success;
}

// For example, "DB2_Server=x" or "mongo_uri=..." selects the parameters, since keys are compared
// in lower case and "server" appears inside "db2_server"; a word without "=" never counts.
bool TBrackenlyCmdLineProcessor::LogonFromParams() const {
    for (const QString &word : Params()) {
        const qsizetype eq = word.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = word.left(eq).toLower();
        if (key.contains(QLatin1String("database")) || key.contains(QLatin1String("server")))
            return true;
        // A connection string names the MongoDB server as surely as a host.
        if (key == QLatin1String("uri") || key == QLatin1String("mongo_uri"))
            return true;
    }
    return false;
}

bool TBrackenlyCmdLineProcessor::SessionFileHasSection(const QString &section) const {
    // A missing or non-regular file reports no section, so the caller reaches its own error line
    // instead of failing to open the file.
    if (FSessionFile.isEmpty() || !QFileInfo(FSessionFile).isFile())
        return false;
    return TMyIniFile(FSessionFile).SectionExists(section);
}

// One choice covers both logons: when the parameters name any connection, both come from them and
// no session section is consulted. Any exception ends in a logged error and false.
bool TBrackenlyCmdLineProcessor::Logon() {
    try {
        const bool fromParams = LogonFromParams();
        // A logon of another kind is raised as an error and caught below as a logged failure.
        auto *source = dynamic_cast<TDBLogon *>(FDBObjectFactory->GetLogon());
        if (!source)
            throw EError(QStringLiteral("Can not logon Source DB, no logon of this database kind."));
        if (fromParams) {
            if (!source->LogonFromParams(Params()))
                return false;
        } else if (SessionFileHasSection(QStringLiteral("SourceDB"))) {
            // A section saved without its password takes one from a file or the environment.
            if (!source->LogonFromIni(FSessionFile, QStringLiteral("SourceDB"),
                                      TPasswordSource::Db2(Params())))
                return false;
        } else {
            Logger().Error(QStringLiteral("Can not logon Source DB, no cmd params, no ini values."));
            return false;
        }
        TMongoLogon &target = FMongoObjectFactory->GetLogon();
        if (fromParams) {
            if (!target.LogonFromParams(Params()))
                return false;
        } else if (SessionFileHasSection(QStringLiteral("TargetDB"))) {
            if (!target.LogonFromIni(FSessionFile, QStringLiteral("TargetDB"),
                                     TPasswordSource::Mongo(Params())))
                return false;
        } else {
            Logger().Error(QStringLiteral("Can not logon Target DB, no cmd params, no ini values."));
            return false;
        }
        return true;
    } catch (const EError &e) {
        Logger().Error(e.Message());
    } catch (const std::exception &e) {
        Logger().Error(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void TBrackenlyCmdLineProcessor::RunSession() {
    // The existence check and the session-file test each fail the run with their own log line
    // before any handler is built.
    if (!QFileInfo::exists(FSessionFile)) {
        Logger().Error(QStringLiteral("session file: ") + FSessionFile + QStringLiteral(" not exists."));
        SetOutcome(Failure);
        return;
    }
    Logger().Info(FSessionFile);
    if (!SessionObjectFactory()->IsSessionFile(FSessionFile)) {
        Logger().Error(QStringLiteral("invalid session file: ") + FSessionFile);
        SetOutcome(Failure);
        return;
    }
    TConvertSessionCmdHandler handler(SessionObjectFactory());
    // The handler gets the raw verify text, already validated in Process, and fills FItemResults
    // for the summary.
    SetOutcome(handler.Run(FSessionFile, LogFile(), &FItemResults, Param(QStringLiteral("verify"))));
}

QString TBrackenlyCmdLineProcessor::SummaryFileName() const {
    // For example, with no summary parameter, a session "C:/jobs/a.uls" that names "out.json"
    // gives "C:/jobs/out.json"; an explicit parameter is used exactly as given.
    const QString param = Param(QStringLiteral("summary"));
    if (!param.isEmpty())
        return param;
    if (FSessionFile.isEmpty() || !QFileInfo(FSessionFile).isFile())
        return {};
    const QString named = TConvertMiscOptions::SummaryFileOf(FSessionFile);
    if (named.isEmpty())
        return {};
    return QFileInfo(FSessionFile).absoluteDir().absoluteFilePath(named);
}

void TBrackenlyCmdLineProcessor::Finish() {
    // The session is known even when the run was refused before reading it.
    if (FSessionFile.isEmpty())
        FSessionFile = Param(QStringLiteral("session"));
    QString fileName;
    try {
        fileName = SummaryFileName();
    } catch (const std::exception &e) {
        // A session file that cannot be read names no summary; the run said why already.
        if (HasLogger())
            Logger().Debug(QString::fromLocal8Bit(e.what()));
    }
    if (fileName.isEmpty())
        return;
    TRunSummary summary;
    // Session and log paths are stored absolute; an unset one is stored empty.
    summary.SetSession(FSessionFile.isEmpty() ? QString() : QFileInfo(FSessionFile).absoluteFilePath());
    summary.SetLogFile(LogFile().isEmpty() ? QString() : QFileInfo(LogFile()).absoluteFilePath());
    summary.SetStart(StartTime());
    summary.SetEnd(QDateTime::currentDateTime());
    summary.SetExitStatus(Outcome());
    summary.SetItems(FItemResults);
    // Save returns empty text on success, and a description of the problem otherwise.
    const QString problem = summary.Save(fileName);
    if (problem.isEmpty())
        return;
    // A scheduler that reads the summary would find none, or an old one: the run cannot count as done.
    const QString message = QStringLiteral("Cannot write the summary file \"%1\": %2").arg(fileName, problem);
    std::fprintf(stderr, "tallowmere: %s\n", qUtf8Printable(message));
    if (HasLogger())
        Logger().Error(message);
    SetOutcome(Failure);
}
