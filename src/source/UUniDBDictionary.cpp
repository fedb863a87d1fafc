/*
 * Lists tables and views from the data-access layer's metadata, restricted to the connection's
 * database as catalog, to the table type and, when given, to a schema; it also builds a short
 * label of the connection settings.
 */
#include "source/UUniDBDictionary.h"

#include "dal/UDBConnection.h"
#include "dal/UDBMetaData.h"

QString TUniDBDictionary::ConnectionDesc() const {
    const TDBConnection *connection = Connection();
    if (!connection)
        return {};
    QString desc;
    // Example: user SCOTT, no server, port 0, database SAMPLE gives "SCOTT@SAMPLE".
    if (!connection->Username().isEmpty())
        desc += connection->Username() + u'@';
    if (!connection->Server().isEmpty())
        desc += connection->Server() + u':';
    if (connection->Port() > 0)
        desc += QString::number(connection->Port()) + u':';
    desc += connection->Database();
    // With an empty database the last separator trails: server db1, port 50000 gives "db1:50000:",
    // chopped to "db1:50000".
    if (desc.endsWith(u':'))
        desc.chop(1);
    return desc;
}

QStringList TUniDBDictionary::GetTables(const QString &schema) {
    return TableNames(schema, QStringLiteral("TABLE"));
}

QStringList TUniDBDictionary::GetViews(const QString &schema) {
    return TableNames(schema, QStringLiteral("VIEW"));
}

QStringList TUniDBDictionary::TableNames(const QString &schema, const QString &type) {
    // Unlike ConnectionDesc, this needs a connection: Connection() is dereferenced below without a
    // check.
    TDBMetaData meta(Connection());
    meta.SetMetaDataKind(QStringLiteral("Tables"));
    meta.SetRestriction(QStringLiteral("TABLE_CATALOG"), Connection()->Database());
    // An empty schema leaves the schema unrestricted; otherwise the name passes through
    // NormalizeName first.
    if (!schema.isEmpty())
        meta.SetRestriction(QStringLiteral("TABLE_SCHEMA"), NormalizeName(schema));
    meta.SetRestriction(QStringLiteral("TABLE_TYPE"), type);
    meta.Open();
    QStringList names;
    for (; !meta.Eof(); meta.Next())
        names << meta.FieldText(QStringLiteral("TABLE_NAME"));
    return names;
}
