/*
 * Builds readers and date parsers through TDBObjectFactory's by-name lookup, choosing the DB2
 * classes from the connection's provider short name.
 */
#include "source/UDBConvertObjectFactory.h"

#include "dal/UDBConnection.h"
#include "parsing/UDateFormatParser.h"
#include "source/UDBObjectFactory.h"
#include "source/UDBReadSettings.h"
#include "source/UUniDBReader.h"

std::unique_ptr<TUniDBReader> TDBConvertObjectFactory::CreateDataReader() const {
    std::unique_ptr<TUniDBReader> reader;
    // Only an exact, case-sensitive "DB2" short name picks the DB2 reader through the by-name
    // factory; any other provider gets the general reader.
    if (ProviderShortName() == u"DB2")
        reader =
            TDBObjectFactory::CreateByName<TUniDBReader>(QStringLiteral("DB2"), QStringLiteral("Reader"));
    else
        reader = std::make_unique<TUniDBReader>();
    reader->SetConnection(FConnection);
    reader->SetFetchRows(TDBReadSettings::Instance().FetchRows());
    return reader;
}

std::unique_ptr<TDateFormatParser> TDBConvertObjectFactory::CreateDateFormatParser(const QString &kind) {
    return TDBObjectFactory::CreateByName<TDateFormatParser>(kind, QStringLiteral("DateFormatParser"));
}

// A null connection is passed on as an empty provider name instead of being dereferenced.
QString TDBConvertObjectFactory::ProviderShortName() const {
    return TDBObjectFactory::ShortName(FConnection ? FConnection->ProviderName() : QString());
}
