#pragma once

#include "platform/UExceptions.h"

#include <bson/bson.h>

#include <cstdint>

// A failure reported by the MongoDB driver. It keeps the driver's error
// domain and code beside the message, so that a caller can tell a refused
// authentication or an unreachable server from other failures without
// matching texts.
class EMongoError : public EError {
public:
    // The driver's report as it stands.
    explicit EMongoError(const bson_error_t &error);
    // The same domain and code with a message of the caller's own, for
    // callers that add their context in front of the driver's words.
    EMongoError(std::uint32_t domain, std::uint32_t code, QString message);

    std::uint32_t Domain() const noexcept { return FDomain; }
    std::uint32_t Code() const noexcept { return FCode; }

    // A report without domain and code: the driver said nothing went wrong.
    bool IsNoError() const noexcept { return FDomain == 0 && FCode == 0; }
    // The server refused the user name, password or mechanism.
    bool IsAuthenticationFailure() const noexcept;
    // No server could be selected: unreachable, refused TLS, wrong replica set.
    bool IsServerSelectionFailure() const noexcept;
    // A connection string or option the driver does not accept.
    bool IsInvalidArgument() const noexcept;
    // The connection broke or a reply did not come in time: what was sent may
    // or may not have been carried out.
    bool IsConnectionFailure() const noexcept { return IsConnectionFailure(FDomain, FCode); }
    static bool IsConnectionFailure(std::uint32_t domain, std::uint32_t code) noexcept;
    // The server answered that the namespace (collection) does not exist.
    bool IsNamespaceNotFound() const noexcept;

private:
    std::uint32_t FDomain;
    std::uint32_t FCode;
};
