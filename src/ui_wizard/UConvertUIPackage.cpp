/*
 * Holds one part for each role, each parented to the package so that Qt deletes them along with
 * it. The kind's parts go through Adopt, which rejects a missing one. The rows selection and misc
 * parts are built here with fixed control names that their controllers look up. Attach puts every
 * part on the same page.
 */
#include "ui_wizard/UConvertUIPackage.h"

#include "platform/UExceptions.h"

namespace {

TPartUIPackage *Adopt(std::unique_ptr<TPartUIPackage> part, QObject *parent, const char *what) {
    // The part is reparented before it is released, so ownership passes to the QObject tree and is
    // not lost.
    if (!part)
        throw EError(QStringLiteral("The session kind makes no ") + QLatin1String(what) +
                     QStringLiteral(" part"));
    part->setParent(parent);
    return part.release();
}

} // namespace

TConvertUIPackage::TConvertUIPackage(TKindParts parts) {
    setObjectName(QStringLiteral("ConvertUIPackage"));
    FParts[SourceArea] = Adopt(std::move(parts.SourceArea), this, "source area");
    FParts[DestArea] = Adopt(std::move(parts.DestArea), this, "destination area");
    FParts[ItemMap] = Adopt(std::move(parts.ItemMap), this, "item map");
    FParts[FieldMap] = Adopt(std::move(parts.FieldMap), this, "field map");
    FParts[Preview] = Adopt(std::move(parts.Preview), this, "preview");
    // These names are the ones TConvertRowsSelectController looks up.
    FParts[RowsSelect] = new TPartUIPackage(
        QStringLiteral("ConvertRowsSelectUIPackage"),
        {QStringLiteral("cbbConvertRows"), QStringLiteral("edtConvertRows"), QStringLiteral("edtSkipRows")},
        this);
    FParts[Execute] = Adopt(std::move(parts.Execute), this, "execute");
    // The misc controller checks for btnLogFile with HasControl before using it.
    FParts[Misc] = new TPartUIPackage(
        QStringLiteral("ConvertMiscUIPackage"),
        {QStringLiteral("edtErrorsToAllow"), QStringLiteral("edtLogFile"), QStringLiteral("btnLogFile")},
        this);
}

void TConvertUIPackage::Attach(QWidget *page) const {
    // Every part, including all eight roles, is attached to the one page passed in.
    for (TPartUIPackage *part : FParts)
        part->Attach(page);
}
