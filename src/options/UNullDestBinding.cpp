/*
 * Accepts any writer configuration and ignores it, so no writer ever results.
 */
#include "options/UNullDestBinding.h"

void TNullDestBinding::ConfigWriter(const QString &, const QString &, const QStringList &,
                                    const QStringList &) {}
