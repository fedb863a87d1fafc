/*
 * Supplies the process-wide options factory: a single function-local instance that forwards each
 * creation call to whichever session object factory is published when the call is made.
 */
#include "session/UOptionsObjectFactory.h"

#include "session/UConvertSessionObjectFactory.h"
#include "session/UDestOptions.h"
#include "session/UDestSetContainOptions.h"
#include "session/UItemMapDestColumnOptions.h"
#include "session/UItemMapSourceColumnOptions.h"
#include "session/USourceOptions.h"
#include "session/USourceSetChoiceOptions.h"

namespace {

// Forwards every creation to the session object factory published for the process.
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
    // Looked up on every call, so a factory published or replaced later is the one used; with none
    // published, Instance throws.
    static TConvertSessionObjectFactory &Factory() { return TConvertSessionObjectFactory::Instance(); }
};

} // namespace

TOptionsObjectFactory &TOptionsObjectFactory::ProcessWide() {
    // Built on the first call and kept until the process exits; it holds no state of its own.
    static TProcessOptionsObjectFactory factory;
    return factory;
}
