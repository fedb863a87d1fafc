#pragma once

#include <QString>

// How a logon window is used by its owner. The MongoDB logon window numbers
// the same four uses 0 to 3.
enum class TFormUseMode {
    fumConfig,      // test a connection: "Test Connection", "Successful!"
    fumSingleLogon, // a window of its own that closes once connected
    fumMultiLogon,  // a page of the combined logon window
    fumSwitchLogon, // settings only: no connect button, help button or status
};

enum class TStatusTone { Plain, Success, Failure };

// One text of a logon window's status line and the colour it is shown in.
struct TStatusLine {
    QString Text;
    TStatusTone Tone = TStatusTone::Plain;

    bool operator==(const TStatusLine &) const = default;
};

// The texts of a logon window that depend on its use.
namespace TLogonTexts {

inline QString ConnectButton(TFormUseMode mode) {
    return mode == TFormUseMode::fumConfig ? QStringLiteral("Test Connection") : QStringLiteral("Connect");
}
inline TStatusLine Idle(TFormUseMode mode) {
    return {mode == TFormUseMode::fumConfig ? QString() : QStringLiteral("Not Connected."),
            TStatusTone::Plain};
}
inline TStatusLine Success(TFormUseMode mode) {
    return {mode == TFormUseMode::fumConfig ? QStringLiteral("Successful!") : QStringLiteral("Connected."),
            TStatusTone::Success};
}
inline TStatusLine Connecting() {
    return {QStringLiteral("Connecting ..."), TStatusTone::Plain};
}
inline TStatusLine Failed() {
    return {QStringLiteral("Cannot Connect."), TStatusTone::Failure};
}
// The state a window shows for a connection it did not open itself.
inline TStatusLine State(TFormUseMode mode, bool connected) {
    return connected ? Success(mode) : Idle(mode);
}

} // namespace TLogonTexts
