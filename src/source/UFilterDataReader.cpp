/*
 * Prefixes the wrapped reader's description, so nested wrappers add one header each.
 */
#include "source/UFilterDataReader.h"

QString TFilterDataReader::Description() const {
    return QStringLiteral("FilterDataReader class ") + ClassName() + QStringLiteral("\r\n") +
           QStringLiteral(" ") + FReader->Description();
}
