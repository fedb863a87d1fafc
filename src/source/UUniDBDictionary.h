#pragma once

#include "source/UDBDictionary.h"

// The listings the data-access layer's metadata answers for any database kind.
class TUniDBDictionary : public TDBDictionary {
public:
    // user@server:port:database, each part only when set.
    QString ConnectionDesc() const override;
    QStringList GetTables(const QString &schema) override;
    QStringList GetViews(const QString &schema) override;

private:
    QStringList TableNames(const QString &schema, const QString &type);
};
