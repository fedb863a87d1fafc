#pragma once

#include <QString>
#include <functional>

// The error memory on "Global" while the window runs: errors logged during a
// conversion are reported to the user once it ends.
class TExceptionStat {
public:
    static void Open();
    static void Close();
    static bool HasErrors();
    static void ReportIfErrors(const QString &text);
    static void Clear();
    static QString GetText();

    // Shows the error report; the window installs it, without one nothing is shown.
    using TReporter = std::function<void(const QString &text, const QString &errors)>;
    static void SetReporter(TReporter reporter);

    TExceptionStat() = delete;
};
