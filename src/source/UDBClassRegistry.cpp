/*
 * Keeps the one process-wide registry of creators, keyed by qualified class name. A lookup that
 * misses is logged and raised as EError.
 */
#include "source/UDBClassRegistry.h"

#include "log/ULog.h"

TDBClassRegistry &TDBClassRegistry::Instance() {
    static TDBClassRegistry registry;
    return registry;
}

void TDBClassRegistry::Add(const QString &qualifiedName, TEntry entry) {
    // insert replaces any earlier entry under the same name, so the last registration wins.
    FEntries.insert(qualifiedName, std::move(entry));
}

const TDBClassRegistry::TEntry &TDBClassRegistry::Find(const QString &qualifiedName) const {
    const auto it = FEntries.constFind(qualifiedName);
    if (it == FEntries.cend()) {
        const QString message = QStringLiteral("Can not find class type: ") + qualifiedName;
        TLog::GetLogger().Error(message);
        throw EError(message);
    }
    return it.value();
}
