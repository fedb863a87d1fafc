#pragma once

#include "options/USourceOptions.h"
#include "options/USourceQueryOptions.h"

#include <memory>

// One DB2 SQL query as source; it always converts all of its columns.
class TQuerySourceOptions : public TSourceOptions {
public:
    static constexpr int DisplayLength = 85;

    TQuerySourceOptions();
    ~TQuerySourceOptions() override;

    // The source keys, then "Sql".
    void SaveToFile(const QString &fileName, const QString &section) override;
    void LoadFromFile(const QString &fileName, const QString &section) override;
    bool SameAs(const TDataConvertModel &other) const override;
    QString GetDescription() const override;

    // The sample rows stay while the SQL text is the one they were read with.
    void RefreshSample() override;
    void ConfigReaderForConvert() override;
    void BuildTableStruct() override;
    void ValidateSelection() override;
    // The SQL text, or its first 80 characters and " ..." from 85 characters on.
    QString DisplayName() const override;
    QString ItemName() const override;
    void SetItemName(const QString &name) override;

    // The SQL text trimmed, one trailing ";" removed.
    QString RunSql() const;

    TSourceQueryOptions &QueryOptions() { return *FQueryOptions; }
    const TSourceQueryOptions &QueryOptions() const { return *FQueryOptions; }

protected:
    // The columns of the query described, not run (see TSourceBinding::DescribeQuery).
    void ReadColumns(bool runFollows, QStringList &columns, QList<QStringList> &rows) override;

private:
    std::unique_ptr<TSourceQueryOptions> FQueryOptions;
    // The SQL text the sample rows were read with.
    QString FSampleSql;
};
