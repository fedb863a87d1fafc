#pragma once

#include <QString>

#include <memory>

class TDBConnection;
class TDateFormatParser;
class TUniDBReader;

// Makes the objects a conversion needs on the source connection: database
// readers and date parsers. The caller owns what it makes.
class TDBConvertObjectFactory {
public:
    TDBConnection *Connection() const { return FConnection; }
    // Set once by the application object from TDBObjectFactory::Connection.
    void SetConnection(TDBConnection *connection) { FConnection = connection; }

    // TDB2Reader for the provider "DB2", else TUniDBReader; bound to the
    // connection, with the rows per fetch of the read settings.
    std::unique_ptr<TUniDBReader> CreateDataReader() const;
    // The kind's date parser (TDB2DateFormatParser for "DB2").
    static std::unique_ptr<TDateFormatParser> CreateDateFormatParser(const QString &kind);
    QString ProviderShortName() const;

private:
    TDBConnection *FConnection = nullptr;
};
