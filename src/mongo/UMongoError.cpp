/*
 * Builds EMongoError from a libmongoc bson_error_t, or from a caller's domain, code and message,
 * and sorts the failure by comparing the stored domain and code with the driver's constants. Each
 * predicate is a plain comparison, so a caught error can be tested without parsing its text.
 */
#include "mongo/UMongoError.h"

#include <mongoc/mongoc.h>

#include <utility>

EMongoError::EMongoError(const bson_error_t &error)
    : EMongoError(error.domain, error.code, QString::fromUtf8(error.message)) {}

EMongoError::EMongoError(std::uint32_t domain, std::uint32_t code, QString message)
    : EError(std::move(message)), FDomain(domain), FCode(code) {}

bool EMongoError::IsAuthenticationFailure() const noexcept {
    return FDomain == MONGOC_ERROR_CLIENT && FCode == MONGOC_ERROR_CLIENT_AUTHENTICATE;
}

bool EMongoError::IsServerSelectionFailure() const noexcept {
    return FDomain == MONGOC_ERROR_SERVER_SELECTION;
}

bool EMongoError::IsInvalidArgument() const noexcept {
    return FDomain == MONGOC_ERROR_COMMAND && FCode == MONGOC_ERROR_COMMAND_INVALID_ARG;
}

// The code is not looked at: the domain alone decides.
bool EMongoError::IsConnectionFailure(std::uint32_t domain, std::uint32_t /*code*/) noexcept {
    // A stream error is a lost or timed-out socket; server selection fails
    // after it when the server is gone for good.
    return domain == MONGOC_ERROR_STREAM || domain == MONGOC_ERROR_SERVER_SELECTION;
}

bool EMongoError::IsNamespaceNotFound() const noexcept {
    constexpr std::uint32_t NamespaceNotFound = 26;
    // Code 26 counts under either the server or the query domain.
    return (FDomain == MONGOC_ERROR_SERVER || FDomain == MONGOC_ERROR_QUERY) && FCode == NamespaceNotFound;
}
