#pragma once

#include "options/UDestBinding.h"

#include <memory>

class TMongoWriter;
class TMongoConvertObjectFactory;

// A collection writer made by the MongoDB convert object factory, owned for
// the life of the destination options.
class TMongoWriterBinding : public TDestBinding {
public:
    explicit TMongoWriterBinding(const TMongoConvertObjectFactory &factory);
    ~TMongoWriterBinding() override;

    void ConfigWriter(const QString &collection, const QString &loadType, const QStringList &fields,
                      const QStringList &formats) override;
    TDataWriter *Writer() override;

private:
    std::unique_ptr<TMongoWriter> FWriter;
};
