/*
 * Keeps a page part's field-map grid in step with a source and a collection destination.
 * SetSourceDest must be called first, and every method that touches the options returns early
 * while either pointer is null. TFieldsMapProposer proposes the rows when the session loads or
 * when the source or the collection changes. The rows are edited in the grid or in the mapper
 * window, written back by DoSaveSessionOptions and checked by Validate. FCollection and FChoices
 * remember the collection and the destination choices the grid was built for.
 */
#include "ui_wizard/UMongoCollectionFieldMapController.h"

#include "mapping/UFieldsMapChecker.h"
#include "mapping/UFieldsMapProposer.h"
#include "options/UMongoCollectionDestOptions.h"
#include "options/USourceOptions.h"
#include "ui_kit/UDialogService.h"
#include "ui_kit/UWindowAction.h"
#include "ui_wizard/UFieldMapGrid.h"
#include "ui_wizard/UFieldsMapper.h"
#include "ui_wizard/UPartUIPackage.h"

#include <QAbstractButton>
#include <QTableWidget>

void TMongoCollectionFieldMapController::SetSourceDest(TSourceOptions *source,
                                                       TMongoCollectionDestOptions *dest) {
    FSource = source;
    FDest = dest;
    // SetOptions(dest) makes the destination the options that the base controller works with.
    SetOptions(dest);
}

QTableWidget *TMongoCollectionFieldMapController::Grid() const {
    return Part()->Control<QTableWidget>(QStringLiteral("grdFields"));
}

std::unique_ptr<TDataConvertView> TMongoCollectionFieldMapController::InitView() {
    auto view = TDataConvertController::InitView();
    TFieldMapGrid::Setup(*Grid(),
                         {IncludeTitle, QStringLiteral("File Column"), QStringLiteral("Collection Field"),
                          QStringLiteral("Date/Number Format"), QStringLiteral("NULLIF")});
    // Each button is optional; a button the part lacks is simply not connected.
    if (Part()->HasControl(QStringLiteral("btnSelectAll")))
        connect(Part()->Control<QAbstractButton>(QStringLiteral("btnSelectAll")), &QAbstractButton::clicked,
                this, [this] { TFieldMapGrid::SetAllIncluded(*Grid(), true); });
    if (Part()->HasControl(QStringLiteral("btnSelectNone")))
        connect(Part()->Control<QAbstractButton>(QStringLiteral("btnSelectNone")), &QAbstractButton::clicked,
                this, [this] { TFieldMapGrid::SetAllIncluded(*Grid(), false); });
    if (Part()->HasControl(QStringLiteral("btnMapFields")))
        connect(Part()->Control<QAbstractButton>(QStringLiteral("btnMapFields")), &QAbstractButton::clicked,
                this, [this] { TWindowAction::Run([this] { MapFields(); }); });
    return view;
}

void TMongoCollectionFieldMapController::ShowRows(const QList<TFieldMapRow> &rows) {
    TFieldMapGrid::Show(*Grid(), rows, FChoices);
}

QList<TFieldMapRow> TMongoCollectionFieldMapController::Rows() const {
    return TFieldMapGrid::Read(*Grid());
}

void TMongoCollectionFieldMapController::MapFields() {
    if (!FSource || !FDest)
        return;
    // The window opens on the map the page holds now; with no row on the page
    // (no source chosen yet) it proposes one from the source's columns.
    TFieldsMapper mapper(FSource->OriginColumns(), FDest->ExistingFields());
    if (Grid()->rowCount() > 0)
        mapper.SetStoredMap(MapString());
    if (!mapper.MapFields(FSource->ItemName(), Part()->Page()))
        return;
    {
        // Rows shown under the suspended view raise no change notices; the scope ends the
        // suspension before SaveAndNotify runs.
        TSuspendedView suspended(View());
        ShowRows(mapper.Rows());
    }
    SaveAndNotify();
}

void TMongoCollectionFieldMapController::DoLoadSessionOptions() {
    if (!FSource || !FDest)
        return;
    FChoices = TFieldsMapProposer::DestChoices(FDest->ExistingFields());
    FCollection = FDest->Collection();
    // FCollection records which collection these rows belong to, for the comparison in
    // SourceOrDestChanged.
    ShowRows(TFieldsMapProposer::RowsFor(*FSource, *FDest));
}

void TMongoCollectionFieldMapController::SourceOrDestChanged() {
    if (!FSource || !FDest)
        return;
    // The old rows are read before the grid is refilled, because KeepRows merges them into the
    // fresh proposal.
    const QList<TFieldMapRow> previous = Rows();
    FChoices = TFieldsMapProposer::DestChoices(FDest->ExistingFields());
    QList<TFieldMapRow> rows = TFieldsMapProposer::Propose(FSource->OriginColumns(), FDest->ExistingFields());
    if (FDest->Collection() == FCollection)
        rows = TFieldsMapProposer::KeepRows(previous, rows);
    FCollection = FDest->Collection();
    // Unlike MapFields, nothing is saved here: the rows are shown under a suspended view and no
    // save follows.
    TSuspendedView suspended(View());
    ShowRows(rows);
}

void TMongoCollectionFieldMapController::DoSaveSessionOptions() {
    if (FSource && FDest)
        TFieldsMapProposer::ApplyRows(Rows(), true, *FSource, *FDest);
}

QString TMongoCollectionFieldMapController::MapString() const {
    return TFieldsMapProposer::MapString(Rows());
}

bool TMongoCollectionFieldMapController::Validate() {
    // On failure the message comes first, then the focus goes to the grid row at check.Row.
    const TMapCheckResult check = TFieldsMapChecker::CheckRows(Rows());
    if (check.Passed())
        return true;
    TDialogService::Instance().ShowMessage(check.Message);
    TFieldMapGrid::FocusRow(*Grid(), check.Row);
    return false;
}
