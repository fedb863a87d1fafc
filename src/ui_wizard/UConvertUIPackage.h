#pragma once

#include "ui_wizard/UPartUIPackage.h"

#include <QObject>

#include <array>
#include <memory>

// The eight parts of a wizard, in this order: source area, destination area,
// item map, field map, preview, rows selection, execute, misc. The wizard of
// the session kind makes the six that differ between kinds; rows selection
// and misc are the same in all. The parts are children of the package.
class TConvertUIPackage : public QObject {
public:
    enum TPart { SourceArea, DestArea, ItemMap, FieldMap, Preview, RowsSelect, Execute, Misc, PartCount };

    // The parts a session kind makes for itself.
    struct TKindParts {
        std::unique_ptr<TPartUIPackage> SourceArea;
        std::unique_ptr<TPartUIPackage> DestArea;
        std::unique_ptr<TPartUIPackage> ItemMap;
        std::unique_ptr<TPartUIPackage> FieldMap;
        std::unique_ptr<TPartUIPackage> Preview;
        std::unique_ptr<TPartUIPackage> Execute;
    };

    explicit TConvertUIPackage(TKindParts parts);

    TPartUIPackage &Part(TPart part) const { return *FParts[part]; }
    // Attaches all eight parts to one page.
    void Attach(QWidget *page) const;

private:
    std::array<TPartUIPackage *, PartCount> FParts{};
};
