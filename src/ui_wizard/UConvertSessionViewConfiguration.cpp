/*
 * Owns one controller for each role. It takes the kind's controllers, makes the rows selection and
 * misc controllers itself, and registers all of them with the form mapper in role order. Only the
 * source set, destination set and field map get listeners. A source change runs DestChanged and
 * FieldMapChanged. A destination change reaches the field map only when that controller is a
 * TMongoCollectionFieldMapController. A field map change does nothing. Bind gives every controller
 * its options before any of them is initialised with its part. Running, stopping, saving and
 * opening are passed on to the execute controller and the save/load agent.
 */
#include "ui_wizard/UConvertSessionViewConfiguration.h"

#include "options/UConvertMiscOptions.h"
#include "options/UConvertRowsSelectOptions.h"
#include "options/UConvertTypeOptions.h"
#include "options/UDestSetOptions.h"
#include "options/UItemMapOptions.h"
#include "options/UMongoCollectionDestOptions.h"
#include "options/USourceSetOptions.h"
#include "platform/UExceptions.h"
#include "session/UConvertSession.h"
#include "ui_logic/UWizardContext.h"
#include "ui_query/UMongoQueryForm.h"
#include "ui_wizard/U1ItemDestSetController.h"
#include "ui_wizard/UConvertMiscController.h"
#include "ui_wizard/UConvertRowsSelectController.h"
#include "ui_wizard/UConvertSessionExecuteController.h"
#include "ui_wizard/UConvertUIPackage.h"
#include "ui_wizard/UMongoCollectionFieldMapController.h"
#include "ui_wizard/UNullController.h"
#include "ui_wizard/UPartUIPackage.h"

namespace {

std::unique_ptr<TDataConvertController> Required(std::unique_ptr<TDataConvertController> controller,
                                                 const char *role) {
    // A missing controller fails construction with a message that names its role.
    if (!controller)
        throw EError(QStringLiteral("The session kind makes no ") + QLatin1String(role) +
                     QStringLiteral(" controller"));
    return controller;
}

} // namespace

TConvertSessionViewConfiguration::TConvertSessionViewConfiguration(TConvertSession &session,
                                                                   TConvertUIPackage &package,
                                                                   TKindControllers controllers)
    : FSession(session), FAgent(session, FMapper) {
    setObjectName(QStringLiteral("ConvertSessionViewConfiguration"));
    // The raw pointer is taken before the move and stays valid because FControllers then owns the
    // object. A null Execute makes Required throw below.
    FExecute = controllers.Execute.get();
    FControllers[SourceSet] = Required(std::move(controllers.SourceSet), "source set");
    FControllers[DestSet] = Required(std::move(controllers.DestSet), "destination set");
    FControllers[ItemMap] = Required(std::move(controllers.ItemMap), "item map");
    FControllers[FieldMap] = Required(std::move(controllers.FieldMap), "field map");
    FControllers[Preview] = Required(std::move(controllers.Preview), "preview");
    FControllers[RowsSelect] = std::make_unique<TConvertRowsSelectController>();
    FControllers[Execute] = Required(std::move(controllers.Execute), "execute");
    FControllers[Misc] = std::make_unique<TConvertMiscController>();
    // Registration follows the enum, so validation checks the source first and the misc controller
    // last.
    for (const auto &controller : FControllers)
        FMapper.Add(controller.get());
    FControllers[SourceSet]->SetListener([this] { SourceChanged(); });
    FControllers[DestSet]->SetListener([this] { DestChanged(); });
    FControllers[FieldMap]->SetListener([this] { FieldMapChanged(); });
    Bind(package);
}

TConvertSessionViewConfiguration::~TConvertSessionViewConfiguration() = default;

void TConvertSessionViewConfiguration::Bind(TConvertUIPackage &package) {
    FControllers[SourceSet]->SetOptions(&FSession.SourceSetOptions());
    FControllers[DestSet]->SetOptions(&FSession.DestSetOptions());
    // The one-item destination controller is also given the source set options.
    if (auto *dest = dynamic_cast<T1ItemDestSetController *>(FControllers[DestSet].get()))
        dest->SetSourceSet(&FSession.SourceSetOptions());
    FControllers[ItemMap]->SetOptions(&FSession.ItemMapOptions());
    // The destination options are cast to the collection type. Any other type passes null.
    if (auto *fieldMap = dynamic_cast<TMongoCollectionFieldMapController *>(FControllers[FieldMap].get()))
        fieldMap->SetSourceDest(
            &FSession.SourceSetOptions().SourceOptions(),
            dynamic_cast<TMongoCollectionDestOptions *>(&FSession.DestSetOptions().DestOptions()));
    FControllers[RowsSelect]->SetOptions(&FSession.RowsSelectOptions());
    // The execute controller gets the whole session instead of an options object.
    auto &execute = ExecuteController();
    execute.SetSession(&FSession);
    FControllers[Misc]->SetOptions(&FSession.MiscOptions());

    FControllers[SourceSet]->Init(&package.Part(TConvertUIPackage::SourceArea));
    FControllers[DestSet]->Init(&package.Part(TConvertUIPackage::DestArea));
    FControllers[ItemMap]->Init(&package.Part(TConvertUIPackage::ItemMap));
    FControllers[FieldMap]->Init(&package.Part(TConvertUIPackage::FieldMap));
    FControllers[Preview]->Init(&package.Part(TConvertUIPackage::Preview));
    FControllers[RowsSelect]->Init(&package.Part(TConvertUIPackage::RowsSelect));
    FControllers[Execute]->Init(&package.Part(TConvertUIPackage::Execute));
    FControllers[Misc]->Init(&package.Part(TConvertUIPackage::Misc));
}

void TConvertSessionViewConfiguration::SourceChanged() {
    DestChanged();
    FieldMapChanged();
}

void TConvertSessionViewConfiguration::DestChanged() {
    if (auto *fieldMap = dynamic_cast<TMongoCollectionFieldMapController *>(FControllers[FieldMap].get()))
        fieldMap->SourceOrDestChanged();
}

void TConvertSessionViewConfiguration::FieldMapChanged() {
    // The preview of this product's destinations shows nothing.
}

bool TConvertSessionViewConfiguration::RunConvert(std::function<void(bool)> finished) {
    return ExecuteController().Run(std::move(finished));
}

bool TConvertSessionViewConfiguration::StopConvert() {
    return ExecuteController().Stop();
}

// Opens a standalone query window on the destination collection using the context's target. For a
// collection named "orders" the query is "db.orders.find()". The form deletes itself when closed,
// so no object keeps it.
void TConvertSessionViewConfiguration::ViewTarget() {
    const TWizardContext &context = TWizardContext::Current();
    const QString collection = FSession.DestSetOptions().DestOptions().ItemName();
    auto *form = new TMongoQueryForm;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowFlags(Qt::Window);
    form->SetMongoObjectFactory(context.Target);
    form->SetQueryText(QStringLiteral("db.") + collection + QStringLiteral(".find()"));
    form->resize(800, 560);
    form->show();
    form->RunQuery();
}
