/*
 * Answers help and version requests by scanning the parameters in order, so the first matching
 * word decides: "-h" before "--version" gives the usage. The usage text is a raw string, kept with
 * its line breaks and spacing as written. Its %1 placeholders are filled with the program's file
 * name. The version is built at compile time from a macro joined to literal text.
 */
#include "app/UCmdLineHelp.h"

#include <QFileInfo>

namespace {

// Each %1 takes the program name through a single arg call, which replaces every occurrence; this
// text uses no other numbered placeholder.
const char *const UsageText = R"(Usage: %1 key=value ...
       %1 --help | -h | --version

Started with parameters, %1 opens no window: it logs on to DB2 and to
MongoDB, runs one session file and writes its messages into the log file.
Started without any parameter it opens the main window.

Parameters (keys without regard to case; the first of a key counts):
  session=FILE        the session file to run (.uld, .ulq, .ula, .uls);
                      without it the run only logs on
  logfile=FILE        the log file of this run; without it nothing is logged
  summary=FILE        a JSON account of the run (times, exit status, every
                      item's counts and state), written however it ends
  verify=LEVEL        check every item after its rows are written: off (the
                      default, or the session's Verify), count
  db2_server=NAME     DB2 database (or server=)
  db2_hostname=HOST   DB2 host (or hostname=)
  db2_port=PORT       DB2 port (or port=)
  db2_protocol=P      TCPIP, or Standard (the default) for a catalogued name
  db2_username=USER   DB2 user (or username=)
  db2_password=PW     DB2 password (or password=)
  db2_password_file=FILE  a file whose first line is the DB2 password
                      (or password_file=); for scheduled jobs
  db2_unicode=true    ask the DB2 driver for Unicode data
  Host=HOST           MongoDB host
  Port=PORT           MongoDB port (27017)
  Database=NAME       MongoDB database
  Username=USER       MongoDB user; authenticates when a password is given
  Password=PW         MongoDB password
  password_file=FILE  a file whose first line is the MongoDB password
  Uri=STRING          MongoDB connection string, mongodb:// or mongodb+srv://,
                      with any option of the driver, instead of Host and Port
  UseTLS=true         connect to MongoDB through TLS
  TLSCAFile=FILE      PEM file of the certificate authorities to trust
  TLSCertificateKeyFile=FILE      PEM file with client certificate and key
  TLSCertificateKeyPassword=PW    the password of that key
  TLSAllowInvalidCertificates=true  accept any server certificate (tests only)
  TLSAllowInvalidHostnames=true     accept any host name (tests only)
The MongoDB keys are also read with the prefix mongo_ (mongo_host=...).
Passwords may also come from TALLOWMERE_DB2_PASSWORD and
TALLOWMERE_MONGO_PASSWORD; passwords on the command line are masked in the
process list once read.

Where the logons come from: when any key contains "server" or "database", or
is Uri, both logons are read from the parameters; otherwise from the sections
[SourceDB] and [TargetDB] of the session file.

An unknown key (or a word without "=") is refused before anything runs.

Exit status:
  0  logged on, and every item of the session ended Success
  2  some items ended Partly (rows failed within the allowance, or stopped)
  3  the only failures were items Failed (verify): the check after the copy
     did not find every row written
  1  an unknown parameter, a logon failed, the session file is missing or
     invalid, an item failed (also: more failed rows than allowed), or the
     log file could not be written

More: docs/command-line.md
)";

} // namespace

// Only exact, case-sensitive words count: "--HELP" or "help=1" get no answer here, and the
// function returns nothing for them.
std::optional<QString> TCmdLineHelp::Answer(const QString &program, const QStringList &params) {
    for (const QString &word : params) {
        if (word == QLatin1String("--help") || word == QLatin1String("-h"))
            return Usage(program);
        if (word == QLatin1String("--version"))
            return Version();
    }
    return std::nullopt;
}

QString TCmdLineHelp::Usage(const QString &program) {
    // The directory is dropped, so "/opt/bin/x" prints as "x"; an empty file name falls back to
    // the fixed default name.
    const QString name = QFileInfo(program).fileName();
    return QString::fromUtf8(UsageText).arg(name.isEmpty() ? QStringLiteral("tallowmere") : name);
}

QString TCmdLineHelp::Version() {
    // The macro must expand to a string literal, since it is joined to its neighbours at compile
    // time.
    return QStringLiteral("Tallowmere " TALLOWMERE_VERSION "\n");
}
