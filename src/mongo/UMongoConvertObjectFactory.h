#pragma once

#include <memory>

class TMongoConnection;
class TMongoWriter;

// Creates collection writers bound to the program's MongoDB connection.
class TMongoConvertObjectFactory {
public:
    void SetConnection(TMongoConnection *connection) { FConnection = connection; }
    TMongoConnection *Connection() const { return FConnection; }

    // The caller owns the writer.
    std::unique_ptr<TMongoWriter> CreateWriter() const;

private:
    TMongoConnection *FConnection = nullptr;
};
