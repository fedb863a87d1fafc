/*
 * Lists the load types offered to each kind of session, in display order, and picks the stored
 * type or else the first choice.
 */
#include "mapping/ULoadTypes.h"

QStringList TLoadTypes::SingleCollectionChoices() {
    return {QStringLiteral("Append"), QStringLiteral("Replace")};
}

QStringList TLoadTypes::CollectionSetChoices() {
    return {QStringLiteral("Replace"), QStringLiteral("Append")};
}

QString TLoadTypes::Proposed(const QString &stored, bool collectionSet) {
    if (!stored.isEmpty())
        return stored;
    // Example: nothing stored in a tables-to-collections session gives "Replace"; a single
    // collection gives "Append".
    return (collectionSet ? CollectionSetChoices() : SingleCollectionChoices()).constFirst();
}
