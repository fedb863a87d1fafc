/*
 * Supplies the defaults of the option-object root: a refresh that does nothing, a log text built
 * from the run-time class name, and absolute session paths.
 */
#include "options/UDataConvertModel.h"

#include <QFileInfo>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

TDataConvertModel::~TDataConvertModel() = default;

void TDataConvertModel::Refresh() {}

QString TDataConvertModel::GetDescription() const {
    return QStringLiteral("DataConvertModel class ") + ClassName();
}

QString TDataConvertModel::ClassName() const {
    const char *mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates with malloc, so std::free releases the result. On failure the
    // status is non-zero and the raw type name is used instead.
    std::unique_ptr<char, void (*)(void *)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
}

QString TDataConvertModel::FullPath(const QString &fileName) {
    return QFileInfo(fileName).absoluteFilePath();
}
