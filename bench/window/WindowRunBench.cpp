// Seconds of one session run from the wizard's convert page, with its
// progress shown (offscreen), for run.sh to set beside the same session run
// from the command line.
//   window_run_bench <session file> <log file>
// The servers come from the environment of scripts/services.sh; config.ini
// (the DB2 connection string) from the home folder run.sh prepares.
#include "logon/UDBLogon.h"
#include "logon/UMongoObjectFactory.h"
#include "mongo/UMongoConvertObjectFactory.h"
#include "options/UDB2SourceAccess.h"
#include "options/UMongoDestAccess.h"
#include "session/UBrackenlySessionObjectFactory.h"
#include "session/UConvertSession.h"
#include "session/USessionManager.h"
#include "source/UDBConvertObjectFactory.h"
#include "source/UDBObjectFactory.h"
#include "ui_logic/UDB2LogonController.h"
#include "ui_logic/UMongoLogonController.h"
#include "ui_logic/UWizardContext.h"
#include "ui_wizard/UConvertWizard.h"
#include "ui_wizard/UConvertWizardLauncher.h"
#include "ui_wizard/UOutputDlg.h"
#include "ui_wizard/USimpleSummaryDlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

// An unset variable gives empty text, and toInt on that gives port 0.
QString Env(const char *name) {
    return qEnvironmentVariable(name);
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <session file> <log file>\n", argv[0]);
        return 2;
    }
    // The application object comes first, before any widget is made.
    QApplication application(argc, argv);
    const QString sessionFile = QString::fromLocal8Bit(argv[1]);
    const QString logFile = QString::fromLocal8Bit(argv[2]);
    TDBLogon::Install();

    // The DB2 logon is connected from the environment before the source factory takes ownership of
    // it.
    auto logon = std::make_unique<TDBLogon>();
    TDB2LogonFields db2;
    db2.Username = Env("TALLOWMERE_PG_USER");
    db2.Password = Env("TALLOWMERE_PG_PASSWORD");
    db2.Database = Env("TALLOWMERE_PG_DATABASE");
    db2.Hostname = Env("TALLOWMERE_PG_HOST");
    db2.Port = Env("TALLOWMERE_PG_PORT").toInt();
    TDB2LogonController(*logon, TFormUseMode::fumMultiLogon).Connect(db2);
    TDBObjectFactory source(QStringLiteral("DB2"), std::move(logon));
    TDBConvertObjectFactory readers;
    readers.SetConnection(source.Connection());
    TDB2SourceAccess sourceAccess(source, readers);
    TMongoObjectFactory target;
    TMongoLogonFields mongo;
    mongo.Host = Env("TALLOWMERE_MONGO_HOST");
    mongo.Port = Env("TALLOWMERE_MONGO_PORT").toInt();
    mongo.Database = Env("TALLOWMERE_BENCH_MONGO_DB");
    // The target logon is connected the same way, with host, port and database only.
    TMongoLogonController(target.GetLogon(), TFormUseMode::fumMultiLogon).Connect(mongo);
    TMongoConvertObjectFactory writers;
    writers.SetConnection(&target.Connection());
    TMongoDestAccess destAccess(target.Dictionary(), writers);
    // The global access objects and the wizard context are set before the wizard is made and reset
    // only after the block below ends, so the wizard is destroyed while they still point to live
    // objects.
    TSourceAccess::SetCurrent(&sourceAccess);
    TDestAccess::SetCurrent(&destAccess);
    TBrackenlySessionObjectFactory sessions;
    TSessionManager manager;
    TConvertSessionObjectFactory::SetInstance(&sessions);
    TWizardContext context;
    context.Sessions = &sessions;
    context.Source = &source;
    context.Target = &target;
    context.Manager = &manager;
    TWizardContext::Install(context);

    int status = 0;
    {
        auto wizard = TConvertWizardLauncher::CreateWizard(QStringLiteral("TableToMongoCollection"));
        // Loads the session file, then overrides the summary page's log file field; the page must
        // have a line edit named edtLogFile.
        wizard->StartLoaded(sessionFile);
        wizard->SummaryPage().findChild<QLineEdit *>(QStringLiteral("edtLogFile"))->setText(logFile);
        QElapsedTimer timer;
        // The clock starts just before the click, so loading the session is not timed.
        timer.start();
        wizard->SummaryPage().findChild<QPushButton *>(QStringLiteral("btnNext"))->click();
        QEventLoop loop;
        QTimer check;
        // Polls every 20 ms and leaves the loop once the wizard no longer runs, so the measured
        // time can run up to about 20 ms long.
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (!wizard->Running())
                loop.quit();
        });
        check.start(20);
        loop.exec();
        // Milliseconds to seconds: 12,346 ms prints as 12.35.
        const double seconds = double(timer.elapsed()) / 1000.0;
        const QString output =
            wizard->ConvertPage().findChild<QPlainTextEdit *>(QStringLiteral("memOutput"))->toPlainText();
        std::printf("%.2f\n", seconds);
        // The time is printed even if the run failed; success is judged only by End Convert
        // appearing in the output pane, with status 1 otherwise.
        if (!output.contains(QStringLiteral("End Convert"))) {
            std::fprintf(stderr, "the run did not end:\n%s\n", qPrintable(output));
            status = 1;
        }
    }
    // Clears each global that was set above.
    TWizardContext::Install(TWizardContext());
    TConvertSessionObjectFactory::SetInstance(nullptr);
    TSourceAccess::SetCurrent(nullptr);
    TDestAccess::SetCurrent(nullptr);
    return status;
}
