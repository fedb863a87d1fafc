#pragma once

#include "session/UConvertSessionObjectFactory.h"

// The factory of this product: DB2 tables and queries as sources, MongoDB
// collections as destinations, and the four session kinds
// ".uld", ".ulq", ".uls", ".ula". Filled completely in its construction.
class TBrackenlySessionObjectFactory : public TConvertSessionObjectFactory {
public:
    TBrackenlySessionObjectFactory();

    void RegisterExtensions() override;
    void RegisterSessionSettings() override;
    void RegisterClasses() override;
    std::unique_ptr<TItemMapSourceColumnOptions>
    NewItemMapSourceColumnOptions(const QString &sourceType) override;
    std::unique_ptr<TItemMapDestColumnOptions> NewItemMapDestColumnOptions(const QString &destType) override;
    bool SupportsNullIf() const override { return false; }
};
