/*
 * Makes the do-nothing collection binding for the empty destination side.
 */
#include "options/UNullDestAccess.h"

#include "options/UNullDestBinding.h"

std::unique_ptr<TDestBinding> TNullDestAccess::NewCollectionBinding() {
    return std::make_unique<TNullDestBinding>();
}
