/*
 * Default behaviour shared by readers: naming rows in error texts, the description line and the
 * class name.
 */
#include "rows/UDataReader.h"

#include "platform/UClassName.h"

QString TDataReader::PositionTextOf(qint64 row) const {
    return QStringLiteral(" Row ") + QString::number(row);
}

QString TDataReader::Description() const {
    return QStringLiteral("DataReader class ") + ClassName() + QStringLiteral("\r\n") +
           QStringLiteral(" Desc: ") + SourceDesc();
}

// Opens the whole source; count is ignored.
void TDataReader::OpenFirst(int /*count*/) {
    Open();
}

QString TDataReader::ClassName() const {
    return ClassNameOf(typeid(*this));
}
