/*
 * Sorts convert type options into a session kind and names the set type of the two many-item
 * kinds. An empty source or destination type gives None, and so do options that pass none of the
 * three checks. The checks run in order, one-to-one first.
 */
#include "session/UConvertKind.h"

#include "options/UConvertTypeOptions.h"

TConvertKind TConvertKinds::KindOf(const TConvertTypeOptions &options) {
    if (options.SourceType().isEmpty() || options.DestType().isEmpty())
        return TConvertKind::None;
    if (options.Is1To1())
        return TConvertKind::OneToOne;
    if (options.IsNTo1())
        return TConvertKind::ManyToOne;
    if (options.IsNToN())
        return TConvertKind::ManyToMany;
    return TConvertKind::None;
}

QString TConvertKinds::SetTypeOf(TConvertKind kind) {
    switch (kind) {
    case TConvertKind::ManyToOne:
        return QStringLiteral("SetTypeNTo1");
    case TConvertKind::ManyToMany:
        return QStringLiteral("SetTypeNToN");
    default:
        return {};
    }
}
