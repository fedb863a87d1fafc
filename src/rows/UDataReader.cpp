#include "rows/UDataReader.h"

#include "platform/UClassName.h"

QString TDataReader::PositionText() const {
    return QStringLiteral(" Row ") + QString::number(FRowIndex);
}

QString TDataReader::Description() const {
    return QStringLiteral("DataReader class ") + ClassName() + QStringLiteral("\r\n") +
           QStringLiteral(" Desc: ") + SourceDesc();
}

void TDataReader::OpenFirst(int /*count*/) {
    Open();
}

QString TDataReader::ClassName() const {
    return ClassNameOf(typeid(*this));
}
