/*
 * Supplies the default sink behaviour: SetValue drops its value, and GetInfo builds the log line
 * from ClassName and GetDesc.
 */
#include "rows/UDataWriter.h"

#include "platform/UClassName.h"

void TDataWriter::SetValue(int /*index*/, const QString & /*value*/) {}

QString TDataWriter::GetInfo() const {
    return QStringLiteral("DataWriter class ") + ClassName() + QStringLiteral("\r\n") +
           QStringLiteral(" Desc: ") + GetDesc();
}

QString TDataWriter::ClassName() const {
    return ClassNameOf(typeid(*this));
}
