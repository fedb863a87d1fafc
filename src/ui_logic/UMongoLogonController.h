#pragma once

#include "mongo/UMongoTlsOptions.h"
#include "ui_logic/UFormUseMode.h"

#include <QString>
#include <QStringList>

class TMongoLogon;
class TMongoLogonOption;

// What the MongoDB logon window shows and the user types, with the window's defaults.
struct TMongoLogonFields {
    QString Host = QStringLiteral("localhost");
    int Port = 27017;
    QString Database = QStringLiteral("test");
    QString Username;
    QString Password;
    bool SavePassword = false;
    // A connection string, instead of server and port when given.
    QString Uri;
    TMongoTlsOptions Tls;

    bool operator==(const TMongoLogonFields &) const = default;
};

// Decides everything the MongoDB logon window does: which recent logon it
// shows, what it checks, how it connects, what it remembers, and which
// databases the server offers.
class TMongoLogonController {
public:
    // The recent list of the target side is kept under this kind.
    static inline const QString Kind = QStringLiteral("Dest");

    TMongoLogonController(TMongoLogon &logon, TFormUseMode mode) : FLogon(logon), FMode(mode) {}

    TFormUseMode Mode() const { return FMode; }
    TMongoLogon &Logon() { return FLogon; }

    QStringList RecentEntries() const;
    // Loads the logon used last (the first when that one is gone) and returns
    // its name; empty, with nothing loaded, when none is stored.
    QString LoadRecent();
    void LoadEntry(const QString &name);
    TMongoLogonFields Fields() const;

    // "Please input Server." for an empty server without a connection string, else empty.
    static QString Check(const TMongoLogonFields &fields);

    // Puts the fields into the logon option and connects the shared
    // connection; an open connection is remembered under its name. Raises
    // the failure.
    void Connect(const TMongoLogonFields &fields);
    bool Connected() const;

    // Whether the database list must be fetched again: the first time, and
    // whenever the server, the user or the typed database changed since.
    bool DatabaseListStale(const TMongoLogonFields &fields) const;
    struct TDatabaseList {
        QStringList Names;
        // The typed database when the server has it, else the first one.
        QString Selected;
    };
    // The databases of the server the fields name, asked over a connection of
    // its own to "admin", so the shared connection stays as it is. Raises
    // when the server cannot be reached.
    TDatabaseList DatabaseNames(const TMongoLogonFields &fields);

    static void ToOption(const TMongoLogonFields &fields, TMongoLogonOption &option);
    static TMongoLogonFields FromOption(const TMongoLogonOption &option);

private:
    static QString ListKeyOf(const TMongoLogonFields &fields);

    TMongoLogon &FLogon;
    TFormUseMode FMode;
    QString FListedFor;
};
