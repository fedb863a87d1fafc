/*
 * Drives the rows selection part, which has a type combo box, a count spin box and a skip spin
 * box. The count spin box is visible only while the combo box reads "Part". ShowCount applies this
 * rule after every text change and again after loading. The load and save methods move the three
 * values between the part and TConvertRowsSelectOptions, and they throw when the options are of
 * another type.
 */
#include "ui_wizard/UConvertRowsSelectController.h"

#include "options/UConvertRowsSelectOptions.h"
#include "ui_wizard/UPartUIPackage.h"

#include <QComboBox>
#include <QSpinBox>

TConvertRowsSelectOptions &TConvertRowsSelectController::Rows() const {
    auto *rows = dynamic_cast<TConvertRowsSelectOptions *>(Options());
    if (!rows)
        throw EError(QStringLiteral("TConvertRowsSelectController needs rows selection options"));
    return *rows;
}

QComboBox *TConvertRowsSelectController::TypeBox() const {
    return Part()->Control<QComboBox>(QStringLiteral("cbbConvertRows"));
}

std::unique_ptr<TDataConvertView> TConvertRowsSelectController::InitView() {
    auto view = TDataConvertController::InitView();
    connect(TypeBox(), &QComboBox::currentTextChanged, this, [this] { ShowCount(); });
    ShowCount();
    return view;
}

void TConvertRowsSelectController::ShowCount() {
    Part()
        ->Control<QSpinBox>(QStringLiteral("edtConvertRows"))
        ->setVisible(TypeBox()->currentText().compare(QStringLiteral("Part"), Qt::CaseInsensitive) == 0);
}

void TConvertRowsSelectController::DoLoadSessionOptions() {
    const TConvertRowsSelectOptions &rows = Rows();
    // findText needs an exact match. When the stored type is not in the list, a part selection
    // falls back to the "Part" entry; otherwise the combo box keeps its current choice.
    const int index = TypeBox()->findText(rows.LoadRowsType());
    if (index >= 0)
        TypeBox()->setCurrentIndex(index);
    else if (rows.IsPart())
        TypeBox()->setCurrentText(QStringLiteral("Part"));
    // Selecting the entry that is already current emits no change signal, so visibility is set
    // here explicitly.
    ShowCount();
    Part()->Control<QSpinBox>(QStringLiteral("edtConvertRows"))->setValue(rows.LoadRows());
    Part()->Control<QSpinBox>(QStringLiteral("edtSkipRows"))->setValue(rows.SkipRows());
}

void TConvertRowsSelectController::DoSaveSessionOptions() {
    TConvertRowsSelectOptions &rows = Rows();
    const QString type = TypeBox()->currentText();
    rows.SetLoadRowsType(type);
    // Only the exact text "All" stores 0. Any other type, "Part" among them, stores the spin box
    // value, even while the spin box is hidden.
    rows.SetLoadRows(type == QLatin1String("All")
                         ? 0
                         : Part()->Control<QSpinBox>(QStringLiteral("edtConvertRows"))->value());
    rows.SetSkipRows(Part()->Control<QSpinBox>(QStringLiteral("edtSkipRows"))->value());
}
