#pragma once

#include "app/UConvertApp.h"

#include <functional>
#include <memory>

class TDBObjectFactory;
class TMongoObjectFactory;
class TDBConvertObjectFactory;
class TMongoConvertObjectFactory;
class TSourceAccess;
class TDestAccess;

// The product family that converts a database into MongoDB: it owns the
// database and MongoDB object factories and runs the command line or the window.
class TBrackenly : public TConvertApp {
public:
    ~TBrackenly() override;

    // The singleton as this family; raises "TBrackenly not create.".
    static TBrackenly &Instance();

    bool RunCmdLine() override;
    void RunWindow() override;
    QString GetSystemInfo() const override;
    TLogonOption *GetSourceLogonOption() override;
    TLogonOption *GetTargetLogonOption() override;

    TDBObjectFactory *DBObjectFactory() const { return FDBObjectFactory.get(); }
    TMongoObjectFactory *MongoObjectFactory() const { return FMongoObjectFactory.get(); }
    TDBConvertObjectFactory *DBConvertObjectFactory() const { return FDBConvertObjectFactory.get(); }
    TMongoConvertObjectFactory *MongoConvertObjectFactory() const { return FMongoConvertObjectFactory.get(); }

    // The window application lives in the UI library; the entry point hands
    // it in so that the command line never needs a display.
    using TWindowRunner = std::function<void()>;
    static void SetWindowRunner(TWindowRunner runner);

protected:
    TBrackenly();

    // The database kind of the source: "DB2" in this product.
    virtual QString SourceKind() const = 0;

    void CreateSessionObjectFactory() override;
    void CreateObjectFactories() override;
    void FreeObjectFactories() override;

private:
    std::unique_ptr<TDBObjectFactory> FDBObjectFactory;
    std::unique_ptr<TMongoObjectFactory> FMongoObjectFactory;
    std::unique_ptr<TDBConvertObjectFactory> FDBConvertObjectFactory;
    std::unique_ptr<TMongoConvertObjectFactory> FMongoConvertObjectFactory;
    // How the option objects reach the two databases.
    std::unique_ptr<TSourceAccess> FSourceAccess;
    std::unique_ptr<TDestAccess> FDestAccess;
};
