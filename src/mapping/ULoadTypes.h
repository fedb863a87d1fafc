#pragma once

#include <QString>
#include <QStringList>

// The load types a session offers: the single-collection box lists "Append"
// first, the tables-to-collections group "Replace" first; a new session takes
// the first.
class TLoadTypes {
public:
    static QStringList SingleCollectionChoices();
    static QStringList CollectionSetChoices();
    // The stored load type, or for a new session (none stored) the first choice.
    static QString Proposed(const QString &stored, bool collectionSet);

    TLoadTypes() = delete;
};
