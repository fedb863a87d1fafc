#pragma once

#include <QString>
#include <QStringList>

class TDataWriter;

// What one destination options object drives on the MongoDB side: its
// collection writer, created with the options and owned by the binding.
class TDestBinding {
public:
    virtual ~TDestBinding() = default;

    // Hands the writer its collection, load type and field names (its columns).
    virtual void ConfigWriter(const QString &collection, const QString &loadType,
                              const QStringList &fields) = 0;
    virtual TDataWriter *Writer() = 0;
};
