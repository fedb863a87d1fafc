/*
 * The null destination access hands out null collection bindings.
 */
#include "session/UNullDestAccess.h"

#include "session/UNullDestBinding.h"

std::unique_ptr<TDestBinding> TNullDestAccess::NewCollectionBinding() {
    return std::make_unique<TNullDestBinding>();
}
