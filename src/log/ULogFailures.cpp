/*
 * Records, under one lock, the names of log files that failed. Report prints only the first
 * failure of each name to stderr, Any tells whether one was recorded, and Clear forgets them all
 * so the next failure is printed again.
 */
#include "log/ULogFailures.h"

#include <QSet>

#include <cstdio>
#include <mutex>

namespace {

struct TFailures {
    std::mutex Lock;
    QSet<QString> Files;
};

TFailures &Failures() {
    static TFailures failures;
    return failures;
}

} // namespace

void TLogFailures::Report(const QString &fileName, const QString &reason) {
    TFailures &failures = Failures();
    const std::lock_guard<std::mutex> guard(failures.Lock);
    // Names compare exactly, so one file under two spellings is reported twice.
    if (failures.Files.contains(fileName))
        return;
    failures.Files.insert(fileName);
    std::fprintf(stderr, "tallowmere: cannot write the log file \"%s\": %s\n", qUtf8Printable(fileName),
                 qUtf8Printable(reason));
    // Flushed at once so the message is out even if the process ends soon after.
    std::fflush(stderr);
}

bool TLogFailures::Any() {
    TFailures &failures = Failures();
    const std::lock_guard<std::mutex> guard(failures.Lock);
    return !failures.Files.isEmpty();
}

void TLogFailures::Clear() {
    TFailures &failures = Failures();
    const std::lock_guard<std::mutex> guard(failures.Lock);
    failures.Files.clear();
}
