#pragma once

#include <QString>
#include <memory>

class TSourceOptions;
class TSourceSetChoiceOptions;
class TDestOptions;
class TDestSetContainOptions;
class TItemMapSourceColumnOptions;
class TItemMapDestColumnOptions;

// The creations by item type that source sets, destination sets and the
// many-to-many item map ask for while they are constructed; each raises the
// factory's error when nothing is registered for the type.
class TOptionsObjectFactory {
public:
    virtual ~TOptionsObjectFactory() = default;

    // The creations of the process-wide session object factory; what the
    // option objects use unless they are handed another (as tests do).
    static TOptionsObjectFactory &ProcessWide();
    // Publishes the factory ProcessWide forwards to (the session object
    // factory does it when it is published); nullptr withdraws it.
    static void SetProcessWide(TOptionsObjectFactory *factory);

    virtual std::unique_ptr<TSourceOptions> NewSourceOptions(const QString &itemType) = 0;
    virtual std::unique_ptr<TSourceSetChoiceOptions> NewSourceSetChoiceOptions(const QString &itemType) = 0;
    virtual std::unique_ptr<TDestOptions> NewDestOptions(const QString &itemType) = 0;
    virtual std::unique_ptr<TDestSetContainOptions> NewDestSetContainOptions(const QString &itemType) = 0;
    virtual std::unique_ptr<TItemMapSourceColumnOptions>
    NewItemMapSourceColumnOptions(const QString &sourceType) = 0;
    virtual std::unique_ptr<TItemMapDestColumnOptions>
    NewItemMapDestColumnOptions(const QString &destType) = 0;
};
