/*
 * Base map behaviour: it holds the session's source and destination set pointers and counts items
 * from the source set, giving zero while no source set is attached.
 */
#include "options/UItemMapOptions.h"

#include "options/USourceSetOptions.h"

void TItemMapOptions::SetSourceSet(TSourceSetOptions *sourceSet) {
    FSourceSet = sourceSet;
}

void TItemMapOptions::SetDestSet(TDestSetOptions *destSet) {
    FDestSet = destSet;
}

int TItemMapOptions::ItemCount() const {
    return FSourceSet != nullptr ? FSourceSet->ItemCount() : 0;
}

// Subclasses override this when they need to act after an item; the base class does nothing.
void TItemMapOptions::AfterItem(int) {}
