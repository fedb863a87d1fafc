#pragma once

#include "app/UBrackenly.h"

// This product: DB2 as the source.
class TTallowmere : public TBrackenly {
public:
    // Builds the singleton on the first call.
    static TTallowmere &GetInstance();

protected:
    QString SourceKind() const override { return QStringLiteral("DB2"); }

private:
    TTallowmere() = default;
};
