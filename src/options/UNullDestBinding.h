#pragma once

#include "options/UDestBinding.h"

// The collection writer while no MongoDB layer is installed: it does nothing.
class TNullDestBinding : public TDestBinding {
public:
    void ConfigWriter(const QString &collection, const QString &loadType, const QStringList &fields,
                      const QStringList &formats) override;
    TDataWriter *Writer() override { return nullptr; }
};
