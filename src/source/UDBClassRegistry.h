#pragma once

#include "platform/UClassName.h"
#include "platform/UExceptions.h"

#include <QHash>
#include <QString>

#include <any>
#include <functional>
#include <memory>
#include <typeindex>

// The classes that depend on the database kind, looked up by their qualified
// name ("UDB2Reader.TDB2Reader") and made with their parameterless
// constructor. Each class is registered together with the general class it is
// made as; asking for it as another class fails with the "Cast Error: " text.
class TDBClassRegistry {
public:
    static TDBClassRegistry &Instance();

    // Registers TClass, made as TBase, under "U" + className + "." + className.
    template <class TClass, class TBase> void Register(const QString &className) {
        const TCreator<TBase> creator = [] { return std::unique_ptr<TBase>(std::make_unique<TClass>()); };
        TEntry entry{className, std::type_index(typeid(TBase)), creator};
        Add(QStringLiteral("U") + className.mid(1) + u'.' + className, std::move(entry));
    }

    bool Contains(const QString &qualifiedName) const { return FEntries.contains(qualifiedName); }

    // A new object of the class registered under qualifiedName. An unknown
    // name logs and raises "Can not find class type: " + name; a class
    // registered as another general class raises "Cast Error: TObject to " +
    // the wanted class + ", Real type: " + the class made.
    template <class TBase> std::unique_ptr<TBase> Create(const QString &qualifiedName) const {
        const TEntry &entry = Find(qualifiedName);
        // Checked before anything is built: a wrong request makes no object.
        const auto *creator = std::any_cast<TCreator<TBase>>(&entry.Creator);
        if (entry.Base != std::type_index(typeid(TBase)) || creator == nullptr)
            throw EError(QStringLiteral("Cast Error: TObject to ") + ClassNameOf(typeid(TBase)) +
                         QStringLiteral(", Real type: ") + entry.ClassName);
        return (*creator)();
    }

private:
    template <class TBase> using TCreator = std::function<std::unique_ptr<TBase>()>;

    struct TEntry {
        QString ClassName;
        std::type_index Base;
        std::any Creator; // a TCreator<Base>
    };

    void Add(const QString &qualifiedName, TEntry entry);
    const TEntry &Find(const QString &qualifiedName) const;

    QHash<QString, TEntry> FEntries;
};
