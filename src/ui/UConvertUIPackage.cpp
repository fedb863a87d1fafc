/*
 * Builds the eight parts of a convert wizard and attaches them to a page. Six parts come from the
 * session factory's makers for the options or destination type, and two are fixed control-name
 * lists built here. Every part becomes a Qt child of the package, so the package's destruction
 * frees them.
 */
#include "ui/UConvertUIPackage.h"

#include "options/UConvertTypeOptions.h"
#include "platform/UExceptions.h"
#include "session/UConvertSessionObjectFactory.h"
#include "ui/UPartUIPackage.h"

#include <memory>

namespace {

// Takes a factory-made object, checks that it is a TPartUIPackage and gives it to the parent as a
// Qt child. On a failed cast the unique_ptr still owns the object and frees it while the exception
// unwinds. A null object is named "nil" in the message.
TPartUIPackage *Adopt(std::unique_ptr<QObject> object, QObject *parent) {
    auto *part = dynamic_cast<TPartUIPackage *>(object.get());
    if (!part)
        throw EError(QStringLiteral("Cast Error: ") +
                     (object ? object->objectName() : QStringLiteral("nil")) +
                     QStringLiteral(" to TPartUIPackage"));
    // The object is released before setParent, so the unique_ptr does not also delete what the
    // parent now owns.
    object.release()->setParent(parent);
    return part;
}

} // namespace

TConvertUIPackage::TConvertUIPackage(TConvertSessionObjectFactory &factory, const TConvertTypeOptions &o) {
    setObjectName(QStringLiteral("ConvertUIPackage"));
    FParts[SourceArea] = Adopt(factory.NewSourceAreaUIPackage(o), this);
    FParts[DestArea] = Adopt(factory.NewDestAreaUIPackage(o), this);
    FParts[ItemMap] = Adopt(factory.NewItemMapUIPackage(o), this);
    // The field map and preview parts depend only on the destination type, not on the whole
    // options.
    FParts[FieldMap] = Adopt(factory.NewFieldMapUIPackage(o.DestType()), this);
    FParts[Preview] = Adopt(factory.NewPreviewUIPackage(o.DestType()), this);
    FParts[RowsSelect] = new TPartUIPackage(
        QStringLiteral("ConvertRowsSelectUIPackage"),
        {QStringLiteral("cbbConvertRows"), QStringLiteral("edtConvertRows"), QStringLiteral("edtSkipRows")},
        this);
    FParts[Execute] = Adopt(factory.NewExecuteUIPackage(o), this);
    FParts[Misc] = new TPartUIPackage(
        QStringLiteral("ConvertMiscUIPackage"),
        {QStringLiteral("edtErrorsToAllow"), QStringLiteral("edtLogFile"), QStringLiteral("btnLogFile")},
        this);
}

// Parts are attached in the enum order held in FParts.
void TConvertUIPackage::Attach(QWidget *page) const {
    for (TPartUIPackage *part : FParts)
        part->Attach(page);
}
