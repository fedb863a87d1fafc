// Damaged session files read by the loader the command line uses, in this
// process, until a time or input budget is spent. Every file must either load
// or fail with the program's own error (EError); a crash, an abort, a hang, a
// sanitizer report or any other exception is a fault.
//
// Each input is read twice: once by the program as the command line builds it,
// with no logon (so neither database can be reached), and once with in-memory
// stand-ins for DB2 and MongoDB, so that reading goes past the first option
// that would need a database and every key of the file is read.
//
// Environment (all optional):
//   TALLOWMERE_FUZZ_SECONDS        time budget (default 8)
//   TALLOWMERE_FUZZ_MAX_INPUTS     input budget (default 4000)
//   TALLOWMERE_FUZZ_RUN            number of the run (default: a new one, printed)
//   TALLOWMERE_FUZZ_INPUT          with the run: make and read only this input
//   TALLOWMERE_FUZZ_FILE           read only this file (a saved finding)
//   TALLOWMERE_FUZZ_INPUT_TIMEOUT  seconds one input may take (default 20)
//   TALLOWMERE_FUZZ_DIR            where the current input and findings go
//                                  (default <build>/fuzz)
#include "session/SessionFileMutator.h"

#include "app/UTallowmere.h"
#include "log/UDebugHelper.h"
#include "options/UDestAccess.h"
#include "options/USourceAccess.h"
#include "platform/UExceptions.h"
#include "session/UConvertSessionObjectFactory.h"
#include "session/UTaskSession.h"
#include "support/MemoryAccess.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>
#include <typeinfo>
#include <unistd.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

struct TFuzzSettings {
    std::uint64_t RunKey = 0;
    double Seconds = 8;
    qint64 MaxInputs = 4000;
    std::optional<std::uint64_t> OnlyInput;
    QString OnlyFile;
    int InputTimeoutSeconds = 20;
    QString Dir;
};

TFuzzSettings SettingsFromEnvironment() {
    TFuzzSettings settings;
    bool ok = false;
    const QString run = qEnvironmentVariable("TALLOWMERE_FUZZ_RUN");
    settings.RunKey = run.toULongLong(&ok, 0);
    if (!ok)
        settings.RunKey = (std::uint64_t(std::random_device()()) << 32) | std::random_device()();
    const double seconds = qEnvironmentVariable("TALLOWMERE_FUZZ_SECONDS").toDouble(&ok);
    if (ok)
        settings.Seconds = seconds;
    const qint64 inputs = qEnvironmentVariable("TALLOWMERE_FUZZ_MAX_INPUTS").toLongLong(&ok);
    if (ok)
        settings.MaxInputs = inputs;
    const std::uint64_t only = qEnvironmentVariable("TALLOWMERE_FUZZ_INPUT").toULongLong(&ok);
    if (ok)
        settings.OnlyInput = only;
    settings.OnlyFile = qEnvironmentVariable("TALLOWMERE_FUZZ_FILE");
    const int timeout = qEnvironmentVariable("TALLOWMERE_FUZZ_INPUT_TIMEOUT").toInt(&ok);
    if (ok && timeout > 0)
        settings.InputTimeoutSeconds = timeout;
    settings.Dir = qEnvironmentVariable("TALLOWMERE_FUZZ_DIR");
    if (settings.Dir.isEmpty())
        settings.Dir = QStringLiteral(TALLOWMERE_BINARY_DIR "/fuzz");
    return settings;
}

// Damaged files that once made reading fail badly; every run reads them first.
const QString FaultsFolder = QStringLiteral(TALLOWMERE_SOURCE_DIR "/tests/fixtures/session-faults");

QStringList SessionFilesUnder(const QString &folder) {
    QStringList files;
    QDirIterator it(
        folder,
        {QStringLiteral("*.uld"), QStringLiteral("*.ulq"), QStringLiteral("*.ula"), QStringLiteral("*.uls")},
        QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

// The example sessions of the documentation and the sound session files among
// the test fixtures.
QList<TSessionFileSample> SessionFileSamples() {
    QList<TSessionFileSample> samples;
    for (const char *folder : {"/docs/examples", "/tests/fixtures"}) {
        for (const QString &path :
             SessionFilesUnder(QStringLiteral(TALLOWMERE_SOURCE_DIR) + QLatin1String(folder))) {
            if (path.startsWith(FaultsFolder))
                continue;
            const QFileInfo info(path);
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                samples.append({info.fileName(), QLatin1Char('.') + info.suffix(), file.readAll()});
        }
    }
    return samples;
}

// The MongoDB stand-in holds the program to its word that a session whose
// collection has no name never loads: the C driver aborts the process on such
// a name, and the stand-in raises what the test counts as a fault.
class TStandInMongo : public memaccess::TMemoryMongo {
public:
    QStringList FieldNames(const QString &collection) override {
        if (collection.isEmpty())
            throw std::logic_error("an empty collection name reached MongoDB, whose driver aborts on it");
        return TMemoryMongo::FieldNames(collection);
    }
};

// What the stand-in databases hold: the tables the sample files name.
void FillStandIns(memaccess::TMemoryDb &db, TStandInMongo &mongo) {
    const QStringList columns = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    for (const char *table : {"T1", "T2", "T3", "DEPARTMENT", "ORDERS", "EMPLOYEE", "PEOPLE"})
        db.Tables[QString::fromLatin1(table)] = memaccess::MakeTable(columns, 3);
    mongo.Fields[QStringLiteral("sales_staff")] = {QStringLiteral("a"), QStringLiteral("b")};
    mongo.Collections[QStringLiteral("sales_staff")] = {};
}

// Ends the process with a message when one input takes longer than allowed:
// a hang is a fault, and the input that caused it is still on disk.
class TInputWatchdog {
public:
    explicit TInputWatchdog(int seconds) : FLimit(seconds), FThread([this] { Watch(); }) {}
    ~TInputWatchdog() {
        {
            std::lock_guard lock(FMutex);
            FQuit = true;
        }
        FWake.notify_all();
        FThread.join();
    }

    void Begin(const QString &what) {
        std::lock_guard lock(FMutex);
        FWhat = what.toStdString();
        FDeadline = std::chrono::steady_clock::now() + FLimit;
        FRunning = true;
    }
    void End() {
        std::lock_guard lock(FMutex);
        FRunning = false;
    }

private:
    void Watch() {
        std::unique_lock lock(FMutex);
        while (!FQuit) {
            FWake.wait_for(lock, std::chrono::milliseconds(200));
            if (FRunning && std::chrono::steady_clock::now() > FDeadline) {
                std::fprintf(stderr, "\nsession file fuzz: HANG: %s took more than %lld s\n", FWhat.c_str(),
                             static_cast<long long>(FLimit.count()));
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    std::chrono::seconds FLimit;
    std::mutex FMutex;
    std::condition_variable FWake;
    bool FQuit = false;
    bool FRunning = false;
    std::string FWhat;
    std::chrono::steady_clock::time_point FDeadline;
    std::thread FThread;
};

// The line a crash leaves on stderr, prepared before each input because a
// signal handler may only write what is ready.
char CrashNote[2048];

void WriteCrashNote() {
    const ssize_t written = write(STDERR_FILENO, CrashNote, std::strlen(CrashNote));
    (void)written;
}

constexpr int CrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
struct sigaction PreviousActions[std::size(CrashSignals)];

// Writes the note, then hands the signal on to whoever handled it before
// (a sanitizer's report) or to the default action.
extern "C" void NoteCrash(int signal, siginfo_t *info, void *context) {
    WriteCrashNote();
    for (std::size_t i = 0; i < std::size(CrashSignals); ++i) {
        if (CrashSignals[i] != signal)
            continue;
        const struct sigaction &previous = PreviousActions[i];
        if ((previous.sa_flags & SA_SIGINFO) && previous.sa_sigaction) {
            previous.sa_sigaction(signal, info, context);
            return;
        }
        if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
            previous.sa_handler(signal);
            return;
        }
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void PrepareCrashNote(const QString &what) {
    const QByteArray note = ("\nsession file fuzz: FAULT while reading " + what + "\n").toLocal8Bit();
    std::snprintf(CrashNote, sizeof CrashNote, "%s", note.constData());
}

void InstallCrashNote() {
    struct sigaction action = {};
    action.sa_sigaction = NoteCrash;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(CrashSignals); ++i)
        sigaction(CrashSignals[i], &action, &PreviousActions[i]);
#ifdef __SANITIZE_ADDRESS__
    // A sanitizer report ends the process without a signal.
    __sanitizer_set_death_callback(WriteCrashNote);
#endif
}

void RemoveCrashNote() {
    for (std::size_t i = 0; i < std::size(CrashSignals); ++i)
        sigaction(CrashSignals[i], &PreviousActions[i], nullptr);
}

// How one reading of one file ended.
struct TReadResult {
    bool Loaded = false;
    QString Error; // the program's message when it refused the file
    QString Fault; // anything else
};

TReadResult ReadSession(TConvertSessionObjectFactory &factory, const QString &file) {
    TReadResult result;
    try {
        const std::unique_ptr<TTaskSession> session = factory.LoadSession(file);
        result.Loaded = session != nullptr;
    } catch (const EError &e) {
        result.Error = e.Message();
    } catch (const std::exception &e) {
        result.Fault = QStringLiteral("%1: %2").arg(QString::fromLatin1(typeid(e).name()),
                                                    QString::fromLocal8Bit(e.what()));
    } catch (...) {
        result.Fault = QStringLiteral("an exception that is no std::exception");
    }
    return result;
}

// The first words of a refusal, for the summary of which messages came out.
QString MessageKind(const QString &message) {
    QString kind = message.left(60);
    const qsizetype line = kind.indexOf(QLatin1Char('\n'));
    return line < 0 ? kind : kind.left(line);
}

class SessionFileFuzz : public ::testing::Test {
protected:
    void SetUp() override {
        FSettings = SettingsFromEnvironment();
        ASSERT_TRUE(QDir().mkpath(FSettings.Dir + QStringLiteral("/findings")));
        TApp::SetCommandLine(QStringLiteral("tallowmere"), {QStringLiteral("session=fuzz")});
        FApp = &TTallowmere::GetInstance();
        ASSERT_NE(FApp->SessionObjectFactory(), nullptr);
        InstallCrashNote();
    }

    void TearDown() override {
        delete FApp;
        RemoveCrashNote();
    }

    // Both readings of one file; a fault is saved beside the findings.
    void ReadBoth(const QString &file, const QString &what) {
        TConvertSessionObjectFactory &factory = *FApp->SessionObjectFactory();
        const TReadResult product = ReadSession(factory, file);
        Count(product, QStringLiteral("product"), file, what);

        // The stand-ins replace the program's database access for one reading.
        TSourceAccess &source = TSourceAccess::Current();
        TDestAccess &dest = TDestAccess::Current();
        {
            memaccess::TMemoryAccessScope access;
            TStandInMongo mongo;
            TDestAccess::SetCurrent(&mongo);
            FillStandIns(access.Db, mongo);
            Count(ReadSession(factory, file), QStringLiteral("stand-ins"), file, what);
        }
        TSourceAccess::SetCurrent(&source);
        TDestAccess::SetCurrent(&dest);
        TDebugHelper::ClearLog();
    }

    void Count(const TReadResult &result, const QString &pass, const QString &file, const QString &what) {
        if (!result.Fault.isEmpty()) {
            ++FFaults;
            const QString saved = SaveFinding(file);
            ADD_FAILURE() << "reading " << what.toStdString() << " (" << pass.toStdString() << ") ended with "
                          << result.Fault.toStdString() << "; the input is " << saved.toStdString();
            return;
        }
        if (result.Loaded)
            ++FLoaded[pass];
        else
            ++FRefusals[pass + QStringLiteral(": ") + MessageKind(result.Error)];
    }

    QString SaveFinding(const QString &file) const {
        const QString target = FSettings.Dir + QStringLiteral("/findings/") + QFileInfo(file).fileName();
        QFile::remove(target);
        QFile::copy(file, target);
        return target;
    }

    void PrintSummary(qint64 inputs, qint64 elapsedMs) const {
        std::printf("session file fuzz: %lld inputs run in %.1f s (run 0x%llx), %lld faults\n",
                    static_cast<long long>(inputs), elapsedMs / 1000.0,
                    static_cast<unsigned long long>(FSettings.RunKey), static_cast<long long>(FFaults));
        for (auto it = FLoaded.cbegin(); it != FLoaded.cend(); ++it)
            std::printf("  %s: %lld loaded\n", qPrintable(it.key()), static_cast<long long>(it.value()));
        QList<std::pair<qint64, QString>> refusals;
        for (auto it = FRefusals.cbegin(); it != FRefusals.cend(); ++it)
            refusals.append({it.value(), it.key()});
        std::sort(refusals.begin(), refusals.end(), std::greater<>());
        for (const auto &[count, kind] : refusals.mid(0, 12))
            std::printf("  %6lld refused, %s\n", static_cast<long long>(count), qPrintable(kind));
        for (const auto &[ms, what] : FSlowest)
            std::printf("  slowest: %lld ms, %s\n", static_cast<long long>(ms), qPrintable(what.left(300)));
        std::fflush(stdout);
    }

    // Keeps the slowest inputs for the summary: a slow reading is not a fault,
    // but one far slower than the rest is worth a look.
    void NoteDuration(qint64 ms, const QString &what) {
        FSlowest.append({ms, what});
        std::sort(FSlowest.begin(), FSlowest.end(), std::greater<>());
        if (FSlowest.size() > 3)
            FSlowest.removeLast();
    }

    TFuzzSettings FSettings;
    QList<std::pair<qint64, QString>> FSlowest;
    TTallowmere *FApp = nullptr;
    QMap<QString, qint64> FLoaded;
    QMap<QString, qint64> FRefusals;
    qint64 FFaults = 0;
};

} // namespace

TEST_F(SessionFileFuzz, DamagedSessionFilesLoadOrFailWithTheProgramsOwnError) {
    TInputWatchdog watchdog(FSettings.InputTimeoutSeconds);
    if (!FSettings.OnlyFile.isEmpty()) {
        const QString what = QStringLiteral("the file ") + FSettings.OnlyFile;
        PrepareCrashNote(what);
        watchdog.Begin(what);
        ReadBoth(FSettings.OnlyFile, what);
        watchdog.End();
        PrintSummary(1, 0);
        return;
    }

    const TSessionFileMutator mutator(SessionFileSamples());
    ASSERT_FALSE(mutator.Samples().isEmpty()) << "no session files under docs/examples or tests/fixtures";
    std::printf("session file fuzz: run 0x%llx, %lld sample files, at most %.0f s or %lld inputs; "
                "replay one input with TALLOWMERE_FUZZ_RUN=0x%llx TALLOWMERE_FUZZ_INPUT=<n>\n",
                static_cast<unsigned long long>(FSettings.RunKey),
                static_cast<long long>(mutator.Samples().size()), FSettings.Seconds,
                static_cast<long long>(FSettings.MaxInputs),
                static_cast<unsigned long long>(FSettings.RunKey));
    std::fflush(stdout);

    QElapsedTimer clock;
    clock.start();
    for (const QString &fault : SessionFilesUnder(FaultsFolder)) {
        const QString what = QStringLiteral("the earlier fault ") + fault;
        PrepareCrashNote(what);
        watchdog.Begin(what);
        ReadBoth(fault, what);
        watchdog.End();
    }
    const QString current = FSettings.Dir + QStringLiteral("/current");
    qint64 inputs = 0;
    for (std::uint64_t index = FSettings.OnlyInput.value_or(0);; ++index) {
        if (FSettings.OnlyInput
                ? inputs == 1
                : inputs >= FSettings.MaxInputs || clock.elapsed() >= FSettings.Seconds * 1000)
            break;
        const TMutatedSessionFile input = mutator.Make(FSettings.RunKey, index);
        // Saved under a name of its own, so that a fault leaves the input behind.
        const QString file =
            current + QStringLiteral("-%1-%2%3").arg(FSettings.RunKey, 0, 16).arg(index).arg(input.Extension);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
        out.write(input.Bytes);
        out.close();

        const QString what = QStringLiteral("input %1 of run 0x%2 (%3), saved as %4")
                                 .arg(index)
                                 .arg(FSettings.RunKey, 0, 16)
                                 .arg(input.Mutations.join(QStringLiteral("; ")), file);
        PrepareCrashNote(what);
        watchdog.Begin(what);
        QElapsedTimer inputClock;
        inputClock.start();
        ReadBoth(file, what);
        NoteDuration(inputClock.elapsed(), what);
        watchdog.End();
        QFile::remove(file);
        ++inputs;
        if (FFaults >= 20)
            break;
    }
    PrintSummary(inputs, clock.elapsed());
    EXPECT_EQ(FFaults, 0);
}
