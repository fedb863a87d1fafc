#include "source/UDBReader.h"

#include "platform/UExceptions.h"
#include "platform/UFolders.h"

#include <QDir>

QString TDBReader::SourceDesc() const {
    if (FItemType == u"Table") {
        if (FSchemaName.isEmpty())
            return QStringLiteral("From Table: ") + FTableName;
        return QStringLiteral("From Table: ") + FSchemaName + u'.' + FTableName;
    }
    return QStringLiteral("From Query: ") + FSql;
}

QString TDBReader::BadFileName() {
    const QString folder = GetMyDocumentsFolder() + QStringLiteral("/Tallowmere");
    if (!QDir().mkpath(folder))
        throw EInOutError(QStringLiteral("Cannot create \"") + folder + u'"');
    return folder + u'/' + FTableName.toLower() + QStringLiteral("_bad.csv");
}
