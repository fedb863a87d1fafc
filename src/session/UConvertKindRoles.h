#pragma once

#include <QString>

class TConvertTypeOptions;

// The three shapes a session can have; a convert type whose two halves are
// not both known is none of them.
enum class TConvertKind { OneToOne, ManyToOne, ManyToMany, None };

// What a window class made for a role is given.
enum class TRoleArgs {
    None,
    SourceType,      // the whole source type
    SourceItemOfSet, // the source item type and the kind's set type
    DestType,        // the whole destination type
    DestItem,        // the destination item type
    Options,         // the convert type options themselves
    SourcePackage,   // the source part registered for the source type
    DestPackage,     // the destination part registered for the destination type
};

struct TRoleClass {
    const char *ClassName;
    TRoleArgs Args;
};

// Which window class plays a role (named after the factory operation that
// makes it) in each kind of session.
class TConvertKindRoles {
public:
    static TConvertKind KindOf(const TConvertTypeOptions &options);
    // The class of a role in a kind, or null when the kind has none.
    static const TRoleClass *ClassFor(const QString &role, TConvertKind kind);
    // "SetTypeNTo1" or "SetTypeNToN" for the many-item kinds, else empty.
    static QString SetTypeOf(TConvertKind kind);
};
