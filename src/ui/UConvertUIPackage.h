#pragma once

#include <QObject>

#include <array>

class TConvertSessionObjectFactory;
class TConvertTypeOptions;
class TPartUIPackage;

// The eight parts of a wizard, made by the factory for the session kind, in
// this order: source area, destination area, item map, field map, preview,
// rows selection, execute, misc. The parts are children of the package.
class TConvertUIPackage : public QObject {
public:
    enum TPart { SourceArea, DestArea, ItemMap, FieldMap, Preview, RowsSelect, Execute, Misc, PartCount };

    TConvertUIPackage(TConvertSessionObjectFactory &factory, const TConvertTypeOptions &options);

    TPartUIPackage &Part(TPart part) const { return *FParts[part]; }
    // Attaches all eight parts to one page.
    void Attach(QWidget *page) const;

private:
    std::array<TPartUIPackage *, PartCount> FParts{};
};
