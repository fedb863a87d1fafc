/*
 * Forwards saving, loading and comparison of a one-item source set to its source options, and
 * refreshes them after each load; the set's display name is theirs.
 */
#include "options/U1ItemSourceSetOptions.h"

void T1ItemSourceSetOptions::SaveToFile(const QString &fileName, const QString &section) {
    SourceOptions().SaveToFile(fileName, section);
}

void T1ItemSourceSetOptions::LoadFromFile(const QString &fileName, const QString &section) {
    SourceOptions().LoadFromFile(fileName, section);
    SourceOptions().Refresh();
}

bool T1ItemSourceSetOptions::SameAs(const TDataConvertModel &other) const {
    return SourceOptions().SameAs(CastTo<T1ItemSourceSetOptions>(other).SourceOptions());
}

// Nothing to configure per item.
void T1ItemSourceSetOptions::ConfigItem(int) {}

QString T1ItemSourceSetOptions::DisplayName() const {
    return SourceOptions().DisplayName();
}
