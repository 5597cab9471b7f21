#pragma once
// Small value types shared by the physics components and queries: force modes, body settings, query options and the
// flags a character controller's move reports. Also the registration of the physics types for the data files.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace engine {

/// Registers the physics components (colliders, Rigidbody, CharacterController, joints), PhysicMaterial (a data
/// asset) and their enums with the type registry, so that scene, prefab and data files can name them and
/// Instantiate copies them. Registers the platform types first; safe to call more than once.
void RegisterPhysicsTypes();

/// How AddForce and AddTorque interpret their vector.
enum class ForceMode {
    Force,         ///< newtons (newton-metres for torque), spread over the next step; depends on mass
    Acceleration,  ///< metres per second squared (radians for torque), spread over the next step; ignores mass
    Impulse,       ///< newton-seconds, applied at once; depends on mass
    VelocityChange ///< metres per second (radians for torque), applied at once; ignores mass
};

/// Whether a fast body sweeps its motion each step so that it cannot pass through thin colliders.
enum class CollisionDetectionMode { Discrete, Continuous };

/// Interpolate keeps a drawing pose between the last two steps; see Rigidbody::GetInterpolatedPosition.
enum class RigidbodyInterpolation { None, Interpolate };

/// Axes on which a body may not move or turn (world axes). Combine with |.
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
/// True when `set` contains every bit of `flag`.
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

class ReadContext;
class WriteContext;
template <class V, class Enable> struct FieldCodec;

/// Constraints in files: a name when one registered name is the whole set ("None", "FreezePositionY",
/// "FreezeRotation"), else an array of names, groups first (["FreezePosition", "FreezeRotationY"]). Reads also take
/// any array of names and the number of the bits. Declared beside the enum so that every field of this type uses
/// it rather than the one-name codec of plain enums, which cannot hold a combination.
template <> struct FieldCodec<RigidbodyConstraints, void> {
    static nlohmann::ordered_json Write(RigidbodyConstraints v, WriteContext& ctx);
    static void Read(RigidbodyConstraints& v, const nlohmann::ordered_json& j, ReadContext& ctx);
};

/// Whether a query reports trigger colliders. UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// Where a character controller touched something during its last move. Combine with |.
enum class CollisionFlags : unsigned {
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
/// True when `flags` has any bit of `flag`.
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (static_cast<unsigned>(flags) & static_cast<unsigned>(flag)) != 0;
}

/// Layer masks: bit n stands for layer n.
struct LayerMask {
    /// Every layer.
    static constexpr std::uint32_t kAll = 0xFFFFFFFFu;
    /// The mask with only `layer` (0 to 31) set.
    static constexpr std::uint32_t Of(int layer) { return 1u << static_cast<unsigned>(layer); }
};

} // namespace engine
