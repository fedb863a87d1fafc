#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// Every failure in the program is an exception carrying the message text the
// user or the log sees; no operation reports failure by a return code.
class EError : public std::exception {
public:
    explicit EError(QString message);

    const QString &Message() const noexcept { return FMessage; }
    const char *what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// Ends an operation silently: whoever catches it logs nothing.
class EAbort : public EError {
public:
    EAbort() : EError(QStringLiteral("Operation aborted")) {}
};

// A file could not be opened, created, read or written.
class EInOutError : public EError {
    using EError::EError;
};

// A text could not be converted to the value it should hold.
class EConvertError : public EError {
    using EError::EError;
};
