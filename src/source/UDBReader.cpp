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

// The folder is made when the first bad row comes, so an item without bad
// rows never depends on it. A table name never leads the file elsewhere.
QString TDBReader::BadFileName() {
    QString name = FTableName.toLower();
    name.replace(u'/', u'_');
    name.replace(u'\\', u'_');
    name.replace(QStringLiteral(".."), QStringLiteral("__"));
    return GetMyDocumentsFolder() + QStringLiteral("/Tallowmere/") + name + QStringLiteral("_bad.csv");
}
