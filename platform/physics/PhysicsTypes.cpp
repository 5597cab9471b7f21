/*
 * Converts rigidbody constraints to and from JSON and registers the physics types for files.
 * Constraints are written as one name, an array of names or, when the enum is not registered, a
 * number; reading takes all three forms. Reading leaves the old value untouched on an error, while
 * writing drops unknown bits and reports them. RegisterPhysicsTypes must run before constraint
 * names can be used, because the codec finds them in the registry.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Joint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/serialization/PlatformTypes.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// ---------------------------------------------------------------- constraints

namespace {

// The mask of valid bits, used to detect foreign ones in both directions.
constexpr unsigned kConstraintBits = static_cast<unsigned>(RigidbodyConstraints::FreezeAll);

std::string ConstraintNames(const EnumInfo& info) {
    std::string out;
    for (const auto& [name, value] : info.values)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

/// The bits of one name, or nullopt after an error at the current path.
std::optional<unsigned> ReadConstraintName(const Json& j, ReadContext& ctx, const EnumInfo* info) {
    // Tested first because get_ref to a string throws on any other JSON type.
    if (!j.is_string()) {
        detail::ExpectedError(ctx, "a constraint name", j);
        return std::nullopt;
    }
    // The match is exact, including case. When the enum is not registered, info is null and every
    // name ends in the error below. "None" returns 0, which is a valid result, hence the optional.
    if (info)
        for (const auto& [name, value] : info->values)
            if (name == j.get_ref<const std::string&>()) return static_cast<unsigned>(value);
    ctx.Error(detail::Describe(j) + " is not a RigidbodyConstraints name" +
              (info ? " (" + ConstraintNames(*info) + ")" : std::string()));
    return std::nullopt;
}

} // namespace

Json FieldCodec<RigidbodyConstraints, void>::Write(RigidbodyConstraints v, WriteContext& ctx) {
    unsigned bits = static_cast<unsigned>(v);
    if (bits & ~kConstraintBits) {
        ctx.Error("constraints " + std::to_string(bits) + " hold bits that are no constraint; they are left out");
        bits &= kConstraintBits;
    }
    const EnumInfo* info = TypeRegistry::FindEnum(typeid(RigidbodyConstraints));
    // Read accepts a plain number as well, so the value survives without registered names.
    if (!info) return bits;
    // Covers single flags, the named groups and zero, which becomes "None".
    if (const std::string* name = info->NameOf(bits)) return *name;
    // The fewest names: groups (FreezePosition, FreezeRotation) before the single axes they hold.
    std::vector<std::pair<std::string, unsigned>> names;
    // Zero is left out because (bits & 0) == 0 holds for any bits, which would add "None" to every
    // array.
    for (const auto& [name, value] : info->values)
        if (value != 0) names.emplace_back(name, static_cast<unsigned>(value));
    // Sorts by number of bits, largest first. The stable sort keeps names with equal counts in
    // registration order, so the same value is written the same way each time.
    std::stable_sort(names.begin(), names.end(),
                     [](const auto& a, const auto& b) { return std::popcount(a.second) > std::popcount(b.second); });
    Json out = Json::array();
    for (const auto& [name, value] : names)
        if ((bits & value) == value) {
            out.push_back(name);
            // Taking out the bits already named keeps a group's axes from being listed again.
            // FreezePosition with FreezeRotationX skips FreezeAll, writes FreezePosition and
            // clears its three bits, then writes FreezeRotationX.
            bits &= ~value;
        }
    return out;
}

void FieldCodec<RigidbodyConstraints, void>::Read(RigidbodyConstraints& v, const Json& j, ReadContext& ctx) {
    const EnumInfo* info = TypeRegistry::FindEnum(typeid(RigidbodyConstraints));
    if (j.is_number()) {
        const auto n = detail::ReadUnsigned(j, ctx, 0xFFFFFFFFu);
        if (!n) return;
        // A number with a foreign bit is refused as a whole, whereas Write strips such bits and
        // goes on.
        if (*n & ~static_cast<std::uint64_t>(kConstraintBits))
            return ctx.Error(detail::Describe(j) + " holds bits that are no constraint (the constraints are " +
                             std::to_string(kConstraintBits) + " at most, in bits 1 to 6)");
        v = static_cast<RigidbodyConstraints>(*n);
        return;
    }
    if (j.is_string()) {
        if (const auto bits = ReadConstraintName(j, ctx, info)) v = static_cast<RigidbodyConstraints>(*bits);
        return;
    }
    if (!j.is_array()) return detail::ExpectedError(ctx, "a constraint name, an array of names or a number", j);
    // An empty array therefore reads as no constraints.
    unsigned bits = 0;
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
        // Adds the index to the error path for this element and removes it at the end of the pass.
        SerializationContext::Scope s(ctx, i);
        // A bad name does not end the loop, so one read reports all of them. Names are joined with
        // OR, so a repeated one, or an axis next to its group, changes nothing.
        if (const auto b = ReadConstraintName(j[i], ctx, info))
            bits |= *b;
        else
            ok = false;
    }
    if (ok) // one bad name keeps the whole set as it was: half a set of freezes is no safer than none
        v = static_cast<RigidbodyConstraints>(bits);
}

// ---------------------------------------------------------------- registration

void RegisterPhysicsTypes() {
    RegisterPlatformTypes(); // the bases: Component, Behaviour, DataAsset

    TESS_REGISTER_ENUM(CollisionDetectionMode, Discrete, Continuous);
    TESS_REGISTER_ENUM(RigidbodyInterpolation, None, Interpolate);
    // Supplies the names that the constraints codec looks up. Without it, Write would give numbers
    // and Read would refuse every name.
    TESS_REGISTER_ENUM(RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX,
                       FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation, FreezeAll);

    // Bases before what derives from them.
    PhysicMaterial::RegisterType();
    Collider::RegisterType();
    BoxCollider::RegisterType();
    SphereCollider::RegisterType();
    CapsuleCollider::RegisterType(); // with CapsuleDirection
    // Its registration names Collider as the base, so it has to stay below Collider's.
    MeshCollider::RegisterType();
    TerrainCollider::RegisterType();
    CharacterController::RegisterType();
    Rigidbody::RegisterType();
    Joint::RegisterType();
    CharacterJoint::RegisterType();
    FixedJoint::RegisterType();
    HingeJoint::RegisterType();
}

} // namespace engine
