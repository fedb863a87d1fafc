/*
 * Registers creators for the wizard's window classes in the session object factory, under the
 * names the factory later creates them by. They fall into three groups: UI parts (each a
 * TPartUIPackage carrying its control names), controllers, and pages. Each creator takes the
 * TClassCreateArgs of one request and returns a newly owned object. Some creators call back into
 * the same factory for the item type's own source or destination class, so they hold a reference
 * to that factory. A creator whose inputs have the wrong type throws EError instead of building a
 * half-made object.
 */
#include "ui/UWizardWindowClasses.h"

#include "session/UConvertSession.h"
#include "session/UConvertSessionObjectFactory.h"
#include "ui/U1ItemDestSetController.h"
#include "ui/U1ItemSourceSetController.h"
#include "ui/UConvertSessionExecuteController.h"
#include "ui/UConvertSessionViewConfiguration.h"
#include "ui/UConvertUIPackage.h"
#include "ui/UMongoCollectionDestController.h"
#include "ui/UMongoCollectionFieldMapController.h"
#include "ui/UNullController.h"
#include "ui/UOpenQueryDlg.h"
#include "ui/UOpenTableDlg.h"
#include "ui/UOutputDlg.h"
#include "ui/UPartUIPackage.h"
#include "ui/UQuerySourceController.h"
#include "ui/USetMongoCollectionDlg.h"
#include "ui/UShowDataSourceController.h"
#include "ui/USimpleSummaryDlg.h"
#include "ui/UTableSourceController.h"

namespace {

using TFactory = TConvertSessionObjectFactory;

// Takes ownership of an object the factory made and hands it back typed as a
// TDataConvertController. When the cast fails it throws EError naming the item type, and `object`
// still deletes the object on the way out.
std::unique_ptr<TDataConvertController> Controller(std::unique_ptr<QObject> object, const QString &itemType) {
    auto *controller = dynamic_cast<TDataConvertController *>(object.get());
    if (!controller)
        throw EError(QStringLiteral("Cast Error: controller of ") + itemType +
                     QStringLiteral(" to TDataConvertController"));
    // Ownership is released only after the check succeeds. Exactly one smart pointer owns the
    // controller from here on; without the release it would be deleted twice.
    object.release();
    return std::unique_ptr<TDataConvertController>(controller);
}

// The name and control list are captured by value because the creator runs later, long after the
// caller's temporary list is gone.
void Part(TFactory &factory, const QString &name, const QStringList &controls) {
    factory.RegisterWindowClass(name, [name, controls](const TClassCreateArgs &) {
        return std::make_unique<TPartUIPackage>(name, controls);
    });
}

// For classes that are default-constructed and ignore the creation arguments.
template <class T> void Plain(TFactory &factory, const QString &name) {
    factory.RegisterWindowClass(name, [](const TClassCreateArgs &) { return std::make_unique<T>(); });
}

void RegisterParts(TFactory &factory) {
    Part(factory, QStringLiteral("TableSourceUIPackage"),
         {QStringLiteral("cbbSourceSchema"), QStringLiteral("chkShowViews"),
          QStringLiteral("cbbSourceTable")});
    Part(factory, QStringLiteral("QuerySourceUIPackage"),
         {QStringLiteral("edtSql"), QStringLiteral("btnGetFields")});
    // Builds on the item type's own source package. It asks the factory for that package, copies
    // its control names when it is a TPartUIPackage, and appends "grdData". For example, a
    // TableSourceUIPackage source gives cbbSourceSchema, chkShowViews, cbbSourceTable, grdData.
    // Any other source package gives just grdData. The source package itself is discarded at the
    // end of the creator; only its names are kept.
    factory.RegisterWindowClass(
        QStringLiteral("ShowDataSourceUIPackage"), [&factory](const TClassCreateArgs &args) {
            auto origin = factory.NewSourceUIPackage(args.ItemType);
            auto *originPart = dynamic_cast<TPartUIPackage *>(origin.get());
            QStringList controls = originPart ? originPart->ControlNames() : QStringList();
            controls.append(QStringLiteral("grdData"));
            return std::make_unique<TPartUIPackage>(QStringLiteral("ShowDataSourceUIPackage"), controls);
        });
    Part(factory, QStringLiteral("MongoCollectionDestUIPackage"),
         {QStringLiteral("cbbDestCollection"), QStringLiteral("cbbLoadType")});
    Part(factory, QStringLiteral("FieldMapUIPackage"),
         {QStringLiteral("grdFields"), QStringLiteral("btnSelectAll"), QStringLiteral("btnSelectNone"),
          QStringLiteral("btnMapFields")});
    Part(factory, QStringLiteral("ConvertExecuteUIPackage"),
         {QStringLiteral("lblNotify"), QStringLiteral("pbConvert"), QStringLiteral("lblPercent"),
          QStringLiteral("lblMessage"), QStringLiteral("memOutput")});
    // An empty control list is allowed; such a part names no controls.
    Part(factory, QStringLiteral("NullItemMapUIPackage"), {});
    Part(factory, QStringLiteral("PartUIPackage"), {});
    // Requires args.ConvertTypeOptions to be set, since it is dereferenced unchecked. The package
    // also receives the factory itself.
    factory.RegisterWindowClass(QStringLiteral("ConvertUIPackage"), [&factory](const TClassCreateArgs &args) {
        return std::make_unique<TConvertUIPackage>(factory, *args.ConvertTypeOptions);
    });
}

void RegisterControllers(TFactory &factory) {
    Plain<TTableSourceController>(factory, QStringLiteral("TableSourceController"));
    Plain<TQuerySourceController>(factory, QStringLiteral("QuerySourceController"));
    // Wraps the source controller the factory makes for the same item type. Controller() throws if
    // that object is not a TDataConvertController.
    factory.RegisterWindowClass(
        QStringLiteral("ShowDataSourceController"), [&factory](const TClassCreateArgs &args) {
            return std::make_unique<TShowDataSourceController>(
                Controller(factory.NewSourceController(args.ItemType), args.ItemType));
        });
    factory.RegisterWindowClass(
        QStringLiteral("1ItemSourceSetController"), [&factory](const TClassCreateArgs &args) {
            return std::make_unique<T1ItemSourceSetController>(
                Controller(factory.NewSourceController(args.ItemType), args.ItemType));
        });
    // Same wrapping as the source-set controller, but around the item type's destination
    // controller.
    factory.RegisterWindowClass(QStringLiteral("1ItemDestSetController"),
                                [&factory](const TClassCreateArgs &args) {
                                    return std::make_unique<T1ItemDestSetController>(
                                        Controller(factory.NewDestController(args.ItemType), args.ItemType));
                                });
    Plain<TMongoCollectionDestController>(factory, QStringLiteral("MongoCollectionDestController"));
    Plain<TMongoCollectionFieldMapController>(factory, QStringLiteral("MongoCollectionFieldMapController"));
    Plain<TConvertSessionExecuteController>(factory, QStringLiteral("ConvertSessionExecuteController"));
    // These three names deliberately share one class, TNullController.
    Plain<TNullController>(factory, QStringLiteral("NullItemMapController"));
    Plain<TNullController>(factory, QStringLiteral("NullPreviewController"));
    Plain<TNullController>(factory, QStringLiteral("NullFieldMapController"));
    // Needs both a session and a package that is a TConvertUIPackage. If either is missing it
    // throws, rather than dereferencing a null pointer.
    factory.RegisterWindowClass(
        QStringLiteral("ConvertSessionViewConfiguration"), [](const TClassCreateArgs &args) {
            auto *package = dynamic_cast<TConvertUIPackage *>(args.Package);
            if (!args.Session || !package)
                throw EError(QStringLiteral(
                    "ConvertSessionViewConfiguration needs a session and a convert UI package"));
            return std::make_unique<TConvertSessionViewConfiguration>(*args.Session, *package);
        });
}

void RegisterPages(TFactory &factory) {
    Plain<TOpenTableDlg>(factory, QStringLiteral("OpenTableDlg"));
    Plain<TOpenQueryDlg>(factory, QStringLiteral("OpenQueryDlg"));
    Plain<TSetMongoCollectionDlg>(factory, QStringLiteral("SetMongoCollectionDlg"));
    Plain<TSimpleSummaryDlg>(factory, QStringLiteral("SimpleSummaryDlg"));
    Plain<TOutputDlg>(factory, QStringLiteral("OutputDlg"));
}

} // namespace

// Registration order does not matter between groups: creators that look up other names do so only
// when they are invoked, not when they are registered.
void RegisterWizardWindowClasses(TConvertSessionObjectFactory &factory) {
    RegisterParts(factory);
    RegisterControllers(factory);
    RegisterPages(factory);
}
