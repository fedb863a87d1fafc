#include "app/UCmdLineHelp.h"
#include "app/UCommandLineSecrets.h"
#include "app/UTallowmere.h"
#include "platform/UClassName.h"
#include "platform/UExceptions.h"
#include "ui_kit/UDialogService.h"
#include "ui_main/UWindowApplication.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <exception>

namespace {

// Nothing escapes start-up unsaid: stderr always, and a box when windows run.
int ReportFatal(const QString &message) {
    std::fprintf(stderr, "tallowmere: %s\n", qUtf8Printable(message));
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        TDialogService::Instance().ShowError(message);
    return 1;
}

} // namespace

int main(int argc, char **argv) {
    QStringList params;
    for (int i = 1; i < argc; ++i)
        params.append(QString::fromLocal8Bit(argv[i]));
    // Read once: from here on the process list shows the words without their passwords.
    TCommandLineSecrets::Scrub(argc, argv);
    // Answered before anything is built: no logon, no log, no file.
    if (const auto answer = TCmdLineHelp::Answer(QString::fromLocal8Bit(argv[0]), params)) {
        std::fputs(answer->toLocal8Bit().constData(), stdout);
        return 0;
    }
    TApp::SetCommandLine(QString::fromLocal8Bit(argv[0]), params);
    TBrackenly::SetWindowRunner([&argc, argv] { TWindowApplication::Run(argc, argv); });
    try {
        TTallowmere::GetInstance().Run();
    } catch (const EAbort &) {
        // Start-up was abandoned; the reason has been shown already.
        return 1;
    } catch (const std::exception &e) {
        return ReportFatal(ExceptionMessage(e));
    } catch (...) {
        return ReportFatal(QStringLiteral("unknown error"));
    }
    return TConvertApp::ExitCode();
}
