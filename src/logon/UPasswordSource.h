#pragma once

#include <QString>
#include <QStringList>

// Where the command line finds a password. A word "db2_password=..." is
// readable by every user of the machine while the run lasts; a scheduled job
// names a file that only its owner can read instead ("db2_password_file=",
// "password_file="), or sets an environment variable. In this order: the
// password words, the file words, the environment variable.
class TPasswordSource {
public:
    TPasswordSource() = delete;

    static inline const char *const Db2Variable = "TALLOWMERE_DB2_PASSWORD";
    static inline const char *const MongoVariable = "TALLOWMERE_MONGO_PASSWORD";

    // The DB2 password: "db2_password", "db2_password_file", then the plain
    // "password" and "password_file" (which name MongoDB's too), then
    // TALLOWMERE_DB2_PASSWORD. Empty when none is given.
    static QString Db2(const QStringList &params);
    // The MongoDB password: "Password", "password_file" (each also with the
    // prefix "mongo_"), then TALLOWMERE_MONGO_PASSWORD.
    static QString Mongo(const QStringList &params);

    // The first line of a password file, without its line end. Raises EError
    // naming the file (never its content) when it cannot be read.
    static QString ReadFile(const QString &fileName);

private:
    struct TKey {
        const char *Name;
        bool NamesFile;
    };
    static QString Resolve(const QStringList &params, std::initializer_list<TKey> keys, const char *variable);
};
