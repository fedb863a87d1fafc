// Prints documents of a MongoDB collection the way the query window shows
// them. The demo reads back what a conversion wrote with it.
//
//   tallowmere_peek <host> <port> <database> "<query>" [maximum]
//   tallowmere_peek 127.0.0.1 27017 demo "db.employee.find({}).limit(3)"
#include "mongo/UMongoConnection.h"
#include "mongo/UMongoQueryRunner.h"
#include "platform/UExceptions.h"

#include <QStringList>

#include <cstdio>

int main(int argc, char **argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <host> <port> <database> <query> [maximum]\n", argv[0]);
        return 2;
    }
    try {
        TMongoConnection connection;
        connection.Host = QString::fromLocal8Bit(argv[1]);
        connection.Port = QString::fromLocal8Bit(argv[2]).toInt();
        connection.Database = QString::fromLocal8Bit(argv[3]);
        connection.Connect();
        QStringList lines;
        TMongoQueryRunner runner(connection);
        const int count = runner.RunQuery(QString::fromLocal8Bit(argv[4]), lines,
                                          argc > 5 ? QString::fromLocal8Bit(argv[5]).toInt() : 0);
        for (const QString &line : lines)
            std::printf("%s\n", line.toLocal8Bit().constData());
        std::printf("(%d documents)\n", count);
    } catch (const EError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
