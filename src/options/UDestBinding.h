#pragma once

#include <QString>
#include <QStringList>

class TDataWriter;

// What one destination options object drives on the MongoDB side: its
// collection writer, created with the options and owned by the binding.
class TDestBinding {
public:
    virtual ~TDestBinding() = default;

    // Hands the writer its collection, load type and field names (its
    // columns) with each field's "Date/Number Format" (empty for none).
    virtual void ConfigWriter(const QString &collection, const QString &loadType, const QStringList &fields,
                              const QStringList &formats) = 0;
    virtual TDataWriter *Writer() = 0;
};
