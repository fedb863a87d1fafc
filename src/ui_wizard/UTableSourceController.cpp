/*
 * Binds table source options to the schema combo, the "Show Views" box, the table combo and an
 * optional "View Data" button. Loading reads the schema names and fills both combos from the
 * options; saving writes schema, show-views flag and table back. A schema or table choice runs
 * only while the view is not suspended and only when the name differs from the saved one; it then
 * saves, the schema path also reloads the table list, and the view is told of the change.
 * FillTables suspends the view while it refills the table combo.
 */
#include "ui_wizard/UTableSourceController.h"

#include "options/USourceAccess.h"
#include "options/USourceSchemaOptions.h"
#include "options/USourceTableOptions.h"
#include "options/UTableSourceOptions.h"
#include "source/UDBObjectFactory.h"
#include "ui_kit/UDialogService.h"
#include "ui_kit/UWaitCursor.h"
#include "ui_kit/UWindowAction.h"
#include "ui_logic/UWizardContext.h"
#include "ui_query/UViewDataForm.h"
#include "ui_wizard/UPartUIPackage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

void TTableSourceController::SetOptions(TDataConvertModel *options) {
    // Checking here means the static_cast in Source() cannot land on another options type.
    if (!dynamic_cast<TTableSourceOptions *>(options))
        throw EError(QStringLiteral("TTableSourceController needs table source options"));
    TDataConvertController::SetOptions(options);
}

TTableSourceOptions &TTableSourceController::Source() const {
    return *static_cast<TTableSourceOptions *>(Options());
}

QComboBox *TTableSourceController::SchemaBox() const {
    return Part()->Control<QComboBox>(QStringLiteral("cbbSourceSchema"));
}

QComboBox *TTableSourceController::TableBox() const {
    return Part()->Control<QComboBox>(QStringLiteral("cbbSourceTable"));
}

std::unique_ptr<TDataConvertView> TTableSourceController::InitView() {
    auto view = TDataConvertController::InitView();
    QComboBox *schema = SchemaBox();
    // Picking from the list and finishing typing both lead to SchemaChosen; when both fire for one
    // choice, the second finds the name already saved and returns.
    connect(schema, &QComboBox::activated, this, [this] { TWindowAction::Run([this] { SchemaChosen(); }); });
    connect(schema->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { TWindowAction::Run([this] { SchemaChosen(); }); });
    connect(Part()->Control<QCheckBox>(QStringLiteral("chkShowViews")), &QCheckBox::toggled, this, [this] {
        // A toggle while the view is suspended is ignored, so changes made under suspension
        // neither save nor refill.
        if (!View().Suspended())
            TWindowAction::Run([this] {
                // Saving first stores the new show-views flag, so the table list that FillTables
                // reloads follows it.
                DoSaveSessionOptions();
                FillTables();
                View().NotifyChange();
            });
    });
    QComboBox *table = TableBox();
    connect(table, &QComboBox::activated, this, [this] { TWindowAction::Run([this] { TableChosen(); }); });
    connect(table->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { TWindowAction::Run([this] { TableChosen(); }); });
    // The button is looked up on the page, not through the part, so pages without it still attach
    // and just get no handler.
    if (auto *viewData = Part()->Page()->findChild<QAbstractButton *>(QStringLiteral("btnViewData")))
        connect(viewData, &QAbstractButton::clicked, this,
                [this] { TWindowAction::Run([this] { ViewData(); }); });
    return view;
}

void TTableSourceController::ViewData() {
    const TWizardContext &context = TWizardContext::Current();
    // Without a connected source or a table name there is nothing to show, and the click does
    // nothing.
    if (!context.SourceConnected() || TableBox()->currentText().trimmed().isEmpty())
        return;
    TViewDataForm form(Part()->Page());
    {
        // The wait cursor covers only the open and is gone before the modal form takes input.
        TWaitCursor wait;
        form.Open(*context.Source->Connection(), context.Source->GetDictionary(),
                  SchemaBox()->currentText().trimmed(), TableBox()->currentText().trimmed());
    }
    TDialogService::Instance().ShowModal(form);
}

void TTableSourceController::DoLoadSessionOptions() {
    TWaitCursor wait;
    TTableSourceOptions &source = Source();
    // Kept in FSchemas because Validate asks for a schema only when the source listed any.
    FSchemas = TSourceAccess::Current().SchemaNames();
    QComboBox *schema = SchemaBox();
    schema->clear();
    schema->addItems(FSchemas);
    schema->setCurrentText(source.SchemaOptions().SourceSchema());
    Part()
        ->Control<QCheckBox>(QStringLiteral("chkShowViews"))
        ->setChecked(source.SchemaOptions().ShowViews());
    if (source.SchemaOptions().TableList().isEmpty())
        source.SchemaOptions().LoadTableList();
    FillTables();
    // The saved table is set after the refill, since the refill itself keeps only a name the new
    // list holds.
    TableBox()->setCurrentText(source.TableOptions().SourceTable());
}

void TTableSourceController::DoSaveSessionOptions() {
    TTableSourceOptions &source = Source();
    // The one check box sets the flag in both the schema and the table options.
    const bool showViews = Part()->Control<QCheckBox>(QStringLiteral("chkShowViews"))->isChecked();
    source.SetSchema(SchemaBox()->currentText().trimmed());
    source.SchemaOptions().SetShowViews(showViews);
    source.TableOptions().SetShowViews(showViews);
    source.SetItemName(TableBox()->currentText().trimmed());
}

void TTableSourceController::FillTables() {
    TTableSourceOptions &source = Source();
    source.SchemaOptions().LoadTableList();
    QComboBox *table = TableBox();
    // The current text is kept across the clear and put back only if the new list holds it;
    // otherwise the combo is left empty, e.g. a view name after views are hidden.
    const QString current = table->currentText();
    // While suspended, the handlers that check Suspended return at once, so clearing and refilling
    // the combo is not taken as a choice.
    TSuspendedView suspended(View());
    table->clear();
    table->addItems(source.SchemaOptions().TableList());
    table->setCurrentText(source.SchemaOptions().TableList().contains(current) ? current : QString());
}

void TTableSourceController::SchemaChosen() {
    if (View().Suspended())
        return;
    const QString schema = SchemaBox()->currentText().trimmed();
    // Comparing with the saved schema turns repeated signals for one choice into no-ops.
    if (schema == Source().SchemaOptions().SourceSchema())
        return;
    // A name not in the list is only reported; the choice still goes on with it.
    CheckExists(SchemaBox(), QStringLiteral("Source DB Schema: "));
    TWaitCursor wait;
    // Saving before FillTables gives it the new schema to load from; saving again afterwards
    // stores the table the refill left, which may be empty, so the options match the combos.
    DoSaveSessionOptions();
    FillTables();
    DoSaveSessionOptions();
    View().NotifyChange();
}

void TTableSourceController::TableChosen() {
    if (View().Suspended())
        return;
    const QString table = TableBox()->currentText().trimmed();
    if (table == Source().TableOptions().SourceTable())
        return;
    CheckExists(TableBox(), QStringLiteral("Source DB Table: "));
    TWaitCursor wait;
    DoSaveSessionOptions();
    View().NotifyChange();
}

void TTableSourceController::CheckExists(QComboBox *box, const QString &what) {
    const QString name = box->currentText().trimmed();
    // Empty names are not reported. MatchFixedString with MatchCaseSensitive makes this an exact,
    // case-sensitive whole-text match, so "orders" does not match "Orders".
    if (name.isEmpty() || box->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0)
        return;
    TDialogService::Instance().ShowMessage(what + QLatin1Char('"') + name + QStringLiteral("\" not exists."));
}

bool TTableSourceController::Validate() {
    // A schema is required only when the source listed any; a source without schemas needs only a
    // table.
    if (FSchemas.size() > 0 && SchemaBox()->currentText().trimmed().isEmpty()) {
        TDialogService::Instance().ShowMessage(QStringLiteral("choice or input schema name"));
        SchemaBox()->setFocus();
        return false;
    }
    if (TableBox()->currentText().trimmed().isEmpty()) {
        TDialogService::Instance().ShowMessage(QStringLiteral("choice or input table name"));
        TableBox()->setFocus();
        return false;
    }
    return true;
}
