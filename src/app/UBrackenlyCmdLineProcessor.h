#pragma once

#include "app/UCmdLineProcessor.h"
#include "engine/URunSummary.h"

#include <vector>

class TDBObjectFactory;
class TMongoObjectFactory;
class TDBConvertObjectFactory;
class TMongoConvertObjectFactory;

// The command line of the database-to-MongoDB products: logs on to the source
// database and to MongoDB, from the parameters or from the "SourceDB" and
// "TargetDB" sections of the session file, then runs the session file.
class TBrackenlyCmdLineProcessor : public TCmdLineProcessor {
public:
    void SetDBObjectFactory(TDBObjectFactory *factory) { FDBObjectFactory = factory; }
    void SetMongoObjectFactory(TMongoObjectFactory *factory) { FMongoObjectFactory = factory; }
    void SetDBConvertObjectFactory(TDBConvertObjectFactory *factory) { FDBConvertObjectFactory = factory; }
    void SetMongoConvertObjectFactory(TMongoConvertObjectFactory *factory) {
        FMongoConvertObjectFactory = factory;
    }

    const QString &SessionFile() const { return FSessionFile; }

protected:
    bool Process() override;
    // Writes the run's summary file, when one is asked for.
    void Finish() override;

private:
    bool Logon();
    bool LogonFromParams() const;
    bool SessionFileHasSection(const QString &section) const;
    void RunSession();
    // The "summary" parameter, else the session file's "SummaryFile" (relative
    // to the session file's folder); empty when neither names one.
    QString SummaryFileName() const;

    QString FSessionFile;
    TDBObjectFactory *FDBObjectFactory = nullptr;
    TMongoObjectFactory *FMongoObjectFactory = nullptr;
    TDBConvertObjectFactory *FDBConvertObjectFactory = nullptr;
    TMongoConvertObjectFactory *FMongoConvertObjectFactory = nullptr;
    std::vector<TRunSummary::TItem> FItemResults;
};
