/*
 * Ties a page part's collection combo box and load-type combo box to a TMongoCollectionDestOptions
 * object. SetOptions rejects any other options type, which is what lets Dest use a plain
 * static_cast. InitView connects the boxes: choosing or typing a collection, or picking a load
 * type, saves the options and notifies the view unless it is suspended. DoLoadSessionOptions fills
 * the boxes from the destination, DoSaveSessionOptions writes them back, and Validate checks the
 * typed collection name.
 */
#include "ui_wizard/UMongoCollectionDestController.h"

#include "mapping/UFieldsMapChecker.h"
#include "options/UDestAccess.h"
#include "options/UMongoCollectionDestOptions.h"
#include "ui_kit/UDialogService.h"
#include "ui_kit/UWaitCursor.h"
#include "ui_kit/UWindowAction.h"
#include "ui_wizard/UPartUIPackage.h"

#include <QComboBox>
#include <QLineEdit>

void TMongoCollectionDestController::SetOptions(TDataConvertModel *options) {
    if (!dynamic_cast<TMongoCollectionDestOptions *>(options))
        throw EError(QStringLiteral("TMongoCollectionDestController needs collection options"));
    TDataConvertController::SetOptions(options);
}

TMongoCollectionDestOptions &TMongoCollectionDestController::Dest() const {
    return *static_cast<TMongoCollectionDestOptions *>(Options());
}

QComboBox *TMongoCollectionDestController::CollectionBox() const {
    return Part()->Control<QComboBox>(QStringLiteral("cbbDestCollection"));
}

QComboBox *TMongoCollectionDestController::LoadTypeBox() const {
    return Part()->Control<QComboBox>(QStringLiteral("cbbLoadType"));
}

std::unique_ptr<TDataConvertView> TMongoCollectionDestController::InitView() {
    auto view = TDataConvertController::InitView();
    QComboBox *collection = CollectionBox();
    // Both picking from the list and finishing an edit of the typed text lead to CollectionChosen,
    // which ignores a repeat of the stored name.
    connect(collection, &QComboBox::activated, this,
            [this] { TWindowAction::Run([this] { CollectionChosen(); }); });
    connect(collection->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { TWindowAction::Run([this] { CollectionChosen(); }); });
    connect(LoadTypeBox(), &QComboBox::activated, this, [this] {
        // While the view is suspended, a load-type change is neither saved nor announced.
        if (View().Suspended())
            return;
        TWindowAction::Run([this] {
            DoSaveSessionOptions();
            View().NotifyChange();
        });
    });
    return view;
}

void TMongoCollectionDestController::CollectionChosen() {
    // Trimmed text equal to the stored collection counts as no change, so leaving the box without
    // an edit neither saves nor notifies.
    if (View().Suspended() || CollectionBox()->currentText().trimmed() == Dest().Collection())
        return;
    TWaitCursor wait;
    DoSaveSessionOptions();
    View().NotifyChange();
}

void TMongoCollectionDestController::DoLoadSessionOptions() {
    TWaitCursor wait;
    QComboBox *collection = CollectionBox();
    collection->clear();
    // The list is rebuilt from the current destination's collection names, while the stored name
    // is set as text, so a new name not in the list still shows.
    collection->addItems(TDestAccess::Current().CollectionNames());
    collection->setCurrentText(Dest().Collection());
    const int loadType = LoadTypeBox()->findText(Dest().LoadType());
    // A stored load type that the box does not list falls back to its first entry.
    LoadTypeBox()->setCurrentIndex(loadType >= 0 ? loadType : 0);
}

void TMongoCollectionDestController::DoSaveSessionOptions() {
    Dest().SetCollection(CollectionBox()->currentText().trimmed());
    Dest().SetLoadType(LoadTypeBox()->currentText());
}

bool TMongoCollectionDestController::Validate() {
    const TMapCheckResult check = TFieldsMapChecker::CheckCollectionName(CollectionBox()->currentText());
    if (check.Passed())
        return true;
    TDialogService::Instance().ShowMessage(check.Message);
    CollectionBox()->setFocus();
    return false;
}
