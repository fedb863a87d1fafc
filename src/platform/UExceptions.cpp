/*
 * EError keeps a UTF-8 copy so what() returns a lasting pointer.
 */
#include "UExceptions.h"

#include <utility>

EError::EError(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}
