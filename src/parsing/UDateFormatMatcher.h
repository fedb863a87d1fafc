#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TDateFormatParser;

// Tells the destination options whether a destination field needs a date
// format. MongoDB types every value itself, so for its destinations no field
// ever does and the map offers no format choices.
class TDateFormatMatcher {
public:
    virtual ~TDateFormatMatcher();

    // The parser that would propose formats; never set for MongoDB destinations.
    virtual TDateFormatParser *GetParser() const;
    // A format for a column judged from sample rows; empty, as a MongoDB
    // destination never asks.
    virtual QString ProposeColumnFormat(const QString &column, const QList<QStringList> &sampleRows);
    virtual bool IsEnabled() const;
    virtual bool NeedsFormat(const QString &fieldName) const;
};
