#pragma once

#include <memory>

class TMongoConnection;
class TMongoDictionary;
class TMongoLogon;

// Owns the MongoDB logon (and through it the connection) and the dictionary
// bound to that connection. The application object makes one at start-up.
class TMongoObjectFactory {
public:
    TMongoObjectFactory();
    ~TMongoObjectFactory();
    TMongoObjectFactory(const TMongoObjectFactory &) = delete;
    TMongoObjectFactory &operator=(const TMongoObjectFactory &) = delete;

    TMongoConnection &Connection();
    TMongoDictionary &Dictionary() { return *FDictionary; }
    TMongoLogon &GetLogon() { return *FLogon; }

private:
    // Declared in the order of destruction the dictionary needs: it goes before the logon's connection.
    std::unique_ptr<TMongoLogon> FLogon;
    std::unique_ptr<TMongoDictionary> FDictionary;
};
