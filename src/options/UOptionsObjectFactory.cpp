/*
 * Provides the process-wide options object factory as a forwarding proxy. ProcessWide returns one
 * static object whose creations each look up, at call time, the factory published by
 * SetProcessWide. Option objects can therefore hold the proxy reference before anything is
 * published. The published pointer is not owned, and a creation made while none is published
 * raises EError.
 */
#include "options/UOptionsObjectFactory.h"

#include "options/UDestOptions.h"
#include "options/UDestSetContainOptions.h"
#include "options/UItemMapDestColumnOptions.h"
#include "options/UItemMapSourceColumnOptions.h"
#include "options/USourceOptions.h"
#include "options/USourceSetChoiceOptions.h"
#include "platform/UExceptions.h"

namespace {

// Not owned; it is set and cleared only by SetProcessWide and read on every forwarded creation.
TOptionsObjectFactory *Published = nullptr;

// Forwards every creation to the factory published for the process at the
// time of the call, so option objects made before a factory is published (or
// after it is replaced) use the current one.
class TProcessOptionsObjectFactory : public TOptionsObjectFactory {
public:
    std::unique_ptr<TSourceOptions> NewSourceOptions(const QString &itemType) override {
        return Factory().NewSourceOptions(itemType);
    }
    std::unique_ptr<TSourceSetChoiceOptions> NewSourceSetChoiceOptions(const QString &itemType) override {
        return Factory().NewSourceSetChoiceOptions(itemType);
    }
    std::unique_ptr<TDestOptions> NewDestOptions(const QString &itemType) override {
        return Factory().NewDestOptions(itemType);
    }
    std::unique_ptr<TDestSetContainOptions> NewDestSetContainOptions(const QString &itemType) override {
        return Factory().NewDestSetContainOptions(itemType);
    }
    std::unique_ptr<TItemMapSourceColumnOptions>
    NewItemMapSourceColumnOptions(const QString &sourceType) override {
        return Factory().NewItemMapSourceColumnOptions(sourceType);
    }
    std::unique_ptr<TItemMapDestColumnOptions> NewItemMapDestColumnOptions(const QString &destType) override {
        return Factory().NewItemMapDestColumnOptions(destType);
    }

private:
    // Looked up on each call rather than cached, so replacing or withdrawing the published factory
    // takes effect from the next creation on.
    static TOptionsObjectFactory &Factory() {
        if (!Published)
            throw EError(QStringLiteral("TConvertSessionObjectFactory not create."));
        return *Published;
    }
};

} // namespace

TOptionsObjectFactory &TOptionsObjectFactory::ProcessWide() {
    // Function-local static: built on first use and shared by every caller afterwards.
    static TProcessOptionsObjectFactory factory;
    return factory;
}

void TOptionsObjectFactory::SetProcessWide(TOptionsObjectFactory *factory) {
    Published = factory;
}
