#pragma once

#include <QString>

class TConvertTypeOptions;

// The three shapes a session can have; a convert type whose two halves are
// not both known is none of them.
enum class TConvertKind { OneToOne, ManyToOne, ManyToMany, None };

class TConvertKinds {
public:
    static TConvertKind KindOf(const TConvertTypeOptions &options);
    // "SetTypeNTo1" or "SetTypeNToN" for the many-item kinds, else empty.
    static QString SetTypeOf(TConvertKind kind);
};
