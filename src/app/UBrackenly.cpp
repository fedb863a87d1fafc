/*
 * Builds and wires the object factories of the database-to-MongoDB family. These are the source
 * and destination factories, the convert factories bound to their connections, and the access
 * objects published as the current source and destination. Freeing unpublishes the access objects
 * before releasing the factories they point into. The command line hands every factory to a
 * processor and turns its outcome into the exit code. The window runs through a runner installed
 * from outside, and the system info adds the server versions of connected databases.
 */
#include "app/UBrackenly.h"

#include "app/UBrackenlyCmdLineProcessor.h"
#include "dal/UDBConnection.h"
#include "logon/UDBLogon.h"
#include "logon/UDBLogonOption.h"
#include "logon/UMongoLogon.h"
#include "logon/UMongoLogonOption.h"
#include "logon/UMongoObjectFactory.h"
#include "mongo/UBsonDocument.h"
#include "mongo/UMongoConnection.h"
#include "mongo/UMongoConvertObjectFactory.h"
#include "options/UDB2SourceAccess.h"
#include "options/UMongoDestAccess.h"
#include "platform/UExceptions.h"
#include "session/UBrackenlySessionObjectFactory.h"
#include "source/UDBConvertObjectFactory.h"
#include "source/UDBObjectFactory.h"

namespace {

TBrackenly::TWindowRunner &WindowRunner() {
    static TBrackenly::TWindowRunner runner;
    return runner;
}

} // namespace

TBrackenly::TBrackenly() = default;

TBrackenly::~TBrackenly() {
    FreeObjectFactories();
}

TBrackenly &TBrackenly::Instance() {
    // dynamic_cast yields null both when nothing is published and when the published object
    // belongs to another family, so both cases raise the same error.
    auto *app = dynamic_cast<TBrackenly *>(Current());
    if (!app)
        throw EError(QStringLiteral("TBrackenly not create."));
    return *app;
}

void TBrackenly::SetWindowRunner(TWindowRunner runner) {
    WindowRunner() = std::move(runner);
}

void TBrackenly::CreateSessionObjectFactory() {
    FSessionObjectFactory = std::make_unique<TBrackenlySessionObjectFactory>();
}

// The convert factories get their connections only after both base factories exist, and the access
// objects hold references into the factories, so the factories must outlive them.
void TBrackenly::CreateObjectFactories() {
    TDBLogon::Install();
    FDBObjectFactory = std::make_unique<TDBObjectFactory>(SourceKind());
    FMongoObjectFactory = std::make_unique<TMongoObjectFactory>();
    FDBConvertObjectFactory = std::make_unique<TDBConvertObjectFactory>();
    FMongoConvertObjectFactory = std::make_unique<TMongoConvertObjectFactory>();
    FDBConvertObjectFactory->SetConnection(FDBObjectFactory->Connection());
    FMongoConvertObjectFactory->SetConnection(&FMongoObjectFactory->Connection());

    FSourceAccess = std::make_unique<TDB2SourceAccess>(*FDBObjectFactory, *FDBConvertObjectFactory);
    FDestAccess =
        std::make_unique<TMongoDestAccess>(FMongoObjectFactory->Dictionary(), *FMongoConvertObjectFactory);
    TSourceAccess::SetCurrent(FSourceAccess.get());
    TDestAccess::SetCurrent(FDestAccess.get());
}

void TBrackenly::FreeObjectFactories() {
    // The option objects lose their way to the databases before the databases go.
    if (FSourceAccess) {
        TSourceAccess::SetCurrent(nullptr);
        FSourceAccess.reset();
    }
    if (FDestAccess) {
        TDestAccess::SetCurrent(nullptr);
        FDestAccess.reset();
    }
    FDBObjectFactory.reset();
    FMongoObjectFactory.reset();
    FDBConvertObjectFactory.reset();
    FMongoConvertObjectFactory.reset();
}

TLogonOption *TBrackenly::GetSourceLogonOption() {
    // Null when there is no database factory or when its logon is not a TDBLogon.
    auto *logon = FDBObjectFactory ? dynamic_cast<TDBLogon *>(FDBObjectFactory->GetLogon()) : nullptr;
    return logon ? &logon->GetOption() : nullptr;
}

TLogonOption *TBrackenly::GetTargetLogonOption() {
    return FMongoObjectFactory ? &FMongoObjectFactory->GetLogon().GetOption() : nullptr;
}

bool TBrackenly::RunCmdLine() {
    TBrackenlyCmdLineProcessor processor;
    processor.SetDBObjectFactory(FDBObjectFactory.get());
    processor.SetMongoObjectFactory(FMongoObjectFactory.get());
    processor.SetDBConvertObjectFactory(FDBConvertObjectFactory.get());
    processor.SetMongoConvertObjectFactory(FMongoConvertObjectFactory.get());
    processor.SetSessionObjectFactory(SessionObjectFactory());
    const bool result = processor.Execute(CommandLineParams());
    // The exit code comes from the processor's outcome, not from the flag returned here.
    SetExitCode(processor.Outcome());
    return result;
}

void TBrackenly::RunWindow() {
    // Without an installed runner, window mode does nothing and returns at once.
    if (WindowRunner())
        WindowRunner()();
}

QString TBrackenly::GetSystemInfo() const {
    QString info = TConvertApp::GetSystemInfo();
    TDBConnection *source = FDBObjectFactory ? FDBObjectFactory->Connection() : nullptr;
    if (source && source->Connected())
        info += QStringLiteral("\r\nSource DB Version: ") + source->ServerVersion();
    if (FMongoObjectFactory && FMongoObjectFactory->Connection().Connected()) {
        // If reading the server info raises EError, the destination line is left out; the version
        // is added only when the reply holds a string "version" field.
        try {
            const TBsonDocument reply =
                TBsonDocument::FromJson(FMongoObjectFactory->Connection().GetServerInfo());
            bson_iter_t version;
            if (bson_iter_init_find(&version, reply.Get(), "version") && BSON_ITER_HOLDS_UTF8(&version))
                info += QStringLiteral("\r\nDest DB Version: ") +
                        QString::fromUtf8(bson_iter_utf8(&version, nullptr));
        } catch (const EError &) {
        }
    }
    return info;
}
