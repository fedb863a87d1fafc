/*
 * Maps each window role name to the class and constructor arguments it uses in each kind of
 * session. RoleTable holds one three-slot entry per role, indexed by the TConvertKind value, so
 * the enum order OneToOne, ManyToOne, ManyToMany must match the slot order. None is refused before
 * it could be used as an index. ClassFor returns a pointer into the static table, which stays
 * valid for the rest of the program. KindOf and SetTypeOf give the same results as TConvertKinds.
 */
#include "session/UConvertKindRoles.h"

#include "options/UConvertTypeOptions.h"

#include <array>
#include <map>
#include <optional>

namespace {

using TKindClasses = std::array<std::optional<TRoleClass>, 3>; // one-to-one, many-to-one, many-to-many

// Built on the first call, with C++ static initialization that is thread-safe, and never changed
// afterwards; that is why pointers into it stay valid.
const std::map<QString, TKindClasses> &RoleTable() {
    using A = TRoleArgs;
    // Every slot of every row here is filled, so ClassFor returns null only for None or a role
    // name not in the table.
    static const std::map<QString, TKindClasses> table = {
        {QStringLiteral("NewSourceAreaUIPackage"),
         {TRoleClass{"SourceUIPackage", A::SourcePackage},
          TRoleClass{"NItemSourceSetUIPackage", A::SourceItemOfSet},
          TRoleClass{"NItemSourceSetUIPackage", A::SourceItemOfSet}}},
        {QStringLiteral("NewDestAreaUIPackage"),
         {TRoleClass{"DestUIPackage", A::DestPackage}, TRoleClass{"DestUIPackage", A::DestPackage},
          TRoleClass{"NItemDestSetUIPackage", A::DestItem}}},
        {QStringLiteral("NewSourceSetController"),
         {TRoleClass{"1ItemSourceSetController", A::SourceType},
          TRoleClass{"NItemSourceSetController", A::SourceItemOfSet},
          TRoleClass{"NItemSourceSetController", A::SourceItemOfSet}}},
        {QStringLiteral("NewDestSetController"),
         {TRoleClass{"1ItemDestSetController", A::DestType},
          TRoleClass{"1ItemDestSetController", A::DestType},
          TRoleClass{"NItemDestSetController", A::DestItem}}},
        {QStringLiteral("NewExecuteUIPackage"),
         {TRoleClass{"ConvertExecuteUIPackage", A::None}, TRoleClass{"NItemConvertExecuteUIPackage", A::None},
          TRoleClass{"NItemConvertExecuteUIPackage", A::None}}},
        {QStringLiteral("NewExcuteController"),
         {TRoleClass{"ConvertSessionExecuteController", A::None},
          TRoleClass{"NItemConvertSessionExecuteController", A::None},
          TRoleClass{"NItemConvertSessionExecuteController", A::None}}},
        {QStringLiteral("NewItemMapUIPackage"),
         {TRoleClass{"NullItemMapUIPackage", A::None}, TRoleClass{"NullItemMapUIPackage", A::None},
          TRoleClass{"ItemMapUIPackage", A::None}}},
        {QStringLiteral("NewItemMapController"),
         {TRoleClass{"NullItemMapController", A::None}, TRoleClass{"NullItemMapController", A::None},
          TRoleClass{"NToNItemMapController", A::Options}}},
    };
    return table;
}

} // namespace

// Options that pass more than one check get the first kind they pass, in the order one-to-one,
// many-to-one, many-to-many.
TConvertKind TConvertKindRoles::KindOf(const TConvertTypeOptions &options) {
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

const TRoleClass *TConvertKindRoles::ClassFor(const QString &role, TConvertKind kind) {
    // None has enum value 3, one past the last of the three slots, so it must be refused before
    // indexing.
    if (kind == TConvertKind::None)
        return nullptr;
    const auto found = RoleTable().find(role);
    if (found == RoleTable().end())
        return nullptr;
    // For example, ManyToOne is 1, so "NewDestAreaUIPackage" gives DestUIPackage with DestPackage
    // arguments.
    const auto &entry = found->second[static_cast<std::size_t>(kind)];
    return entry ? &*entry : nullptr;
}

QString TConvertKindRoles::SetTypeOf(TConvertKind kind) {
    switch (kind) {
    case TConvertKind::ManyToOne:
        return QStringLiteral("SetTypeNTo1");
    case TConvertKind::ManyToMany:
        return QStringLiteral("SetTypeNToN");
    default:
        return {};
    }
}
