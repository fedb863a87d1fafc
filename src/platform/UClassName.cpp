/*
 * Turns a std::type_info into a bare class name and an exception into its message text. On
 * GCC-style compilers the name is demangled; elsewhere the "class " prefix is cut. Either way,
 * everything up to the last "::" is dropped, so "ns::TDB2Reader" gives "TDB2Reader".
 */
#include "platform/UClassName.h"

#include "platform/UExceptions.h"

#if defined(__GNUG__)
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#endif

QString ClassNameOf(const std::type_info &type) {
#if defined(__GNUG__)
    int status = 0;
    // The demangled buffer comes from malloc, hence std::free; a nonzero status keeps the raw type
    // name.
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                 std::free);
    QString text = QString::fromLatin1(status == 0 && name ? name.get() : type.name());
#else
    QString text = QString::fromLatin1(type.name());
    if (text.startsWith(QLatin1String("class ")))
        text.remove(0, 6);
#endif
    // Only the class itself names a reader or writer; any namespace is noise.
    const qsizetype scope = text.lastIndexOf(QLatin1String("::"));
    return scope >= 0 ? text.mid(scope + 2) : text;
}

QString ExceptionMessage(const std::exception &e) {
    if (const auto *error = dynamic_cast<const EError *>(&e))
        return error->Message();
    return QString::fromLocal8Bit(e.what());
}
