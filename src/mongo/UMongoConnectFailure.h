#pragma once

#include <QString>

class EError;

// Words a failed MongoDB logon for the user: where the program tried to
// connect and why it failed, in front of the driver's own text, which alone
// names neither the address nor the cause in plain words.
class TMongoConnectFailure {
public:
    enum class TCause { Refused, TimedOut, Tls, Authentication, UnknownHost, Other };

    static TCause CauseOf(const EError &error);
    // "Cannot connect to MongoDB at <address>: <cause>. <driver text>"
    static QString Describe(const QString &address, const EError &error);
    static QString CauseText(TCause cause);
};
