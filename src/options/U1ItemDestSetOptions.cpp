/*
 * Forwards saving, loading and comparison of a one-item destination set to its single destination
 * options, and refreshes them after each load.
 */
#include "options/U1ItemDestSetOptions.h"

void T1ItemDestSetOptions::SaveToFile(const QString &fileName, const QString &section) {
    DestOptions().SaveToFile(fileName, section);
}

void T1ItemDestSetOptions::LoadFromFile(const QString &fileName, const QString &section) {
    DestOptions().LoadFromFile(fileName, section);
    DestOptions().Refresh();
}

bool T1ItemDestSetOptions::SameAs(const TDataConvertModel &other) const {
    return DestOptions().SameAs(CastTo<T1ItemDestSetOptions>(other).DestOptions());
}

// The one item needs no configuring; the call does nothing.
void T1ItemDestSetOptions::ConfigItem(const TReferableItems &) {}

QString T1ItemDestSetOptions::DisplayName() const {
    return DestOptions().DisplayName();
}
