/*
 * Default hooks: destination names pass through unchanged, and nothing happens after an item.
 */
#include "options/UItemMapDestColumnOptions.h"

QString TItemMapDestColumnOptions::ResolveDestName(const QString &name) {
    return name;
}

void TItemMapDestColumnOptions::AfterItem(int) {}
