/*
 * Builds the source options for the item type through the factory and owns them for the set's
 * lifetime.
 */
#include "options/USourceSetOptions.h"

#include "options/UOptionsObjectFactory.h"

TSourceSetOptions::TSourceSetOptions(const QString &sourceType, TOptionsObjectFactory &factory)
    : FSourceType(sourceType), FSourceOptions(factory.NewSourceOptions(sourceType)) {}

TSourceSetOptions::~TSourceSetOptions() = default;

void TSourceSetOptions::AfterConvert(const QStringList &) {}
