/*
 * Creates the destination options for the item type once, through the given factory, and owns
 * them.
 */
#include "options/UDestSetOptions.h"

#include "options/UOptionsObjectFactory.h"

TDestSetOptions::TDestSetOptions(const QString &destType, TOptionsObjectFactory &factory)
    : FDestType(destType), FDestOptions(factory.NewDestOptions(destType)) {}

TDestSetOptions::~TDestSetOptions() = default;
