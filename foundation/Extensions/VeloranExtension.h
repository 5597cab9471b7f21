#pragma once
// Small helpers the toolkit calls on engine objects: playing an animator state, masking layers, identifiers for
// pooled templates, and transform and hierarchy chores.

#include "foundation/ValueTypes/AnimatorState.h"

#include "platform/core/TypeRegistry.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Transform;
} // namespace engine

namespace VeloranFPSRuntime::CoreModules {

class VeloranExtension {
public:
    VeloranExtension() = delete;

    /// A component of a position or of Euler angles.
    enum class Axis { X = 0, Y = 1, Z = 2 };

    /// Plays `state` on `animator` by a fixed-time cross-fade to its name hash over `state.fixedTime` seconds on
    /// `state.layer`. A null animator is ignored: the toolkit plays states on optional animators.
    static void CrossFadeInFixedTime(engine::Animator* animator, const ValueTypes::AnimatorState& state);

    /// `mask` with the bit of `layer` cleared; the layer is taken modulo 32 (its low five bits).
    static std::int32_t ExcludeLayer(std::int32_t mask, std::int32_t layer);
    /// Whether `mask` has the bit of `layer` set; the layer is taken modulo 32.
    static bool HasLayer(std::int32_t mask, std::int32_t layer);

    /// A random identifier of `length` characters cut from the lower-case text of fresh random GUIDs, with the
    /// hyphens that fell inside the cut removed afterwards, so a request longer than 8 may come back shorter.
    /// Every character is 0-9 or a-f. A length of 0 or less gives "".
    static std::string GenerateID(int length);

    /// Turns `transform` from its rotation towards looking at `target`, by a slerp fraction of frame time times
    /// `smooth` (per second). A target at the transform's own position keeps the rotation.
    static void LookAt(engine::Transform& transform, const engine::Transform& target, float smooth);
    /// Sets one component of the local Euler angles (degrees).
    static void FreezeRotation(engine::Transform& transform, Axis axis, float value);
    /// Sets one component of the local position (metres).
    static void FreezePosition(engine::Transform& transform, Axis axis, float value);
    /// Sets the kinematic flag of the rigid bodies on the object and its active children, except the first one
    /// found (the object's own when it has one), which keeps its flag.
    static void SetKinematic(engine::Transform& transform, bool value);
    /// Puts the object and every descendant on `layer` (0 to 31; the engine refuses others with an error).
    static void SetLayerRecursively(engine::Transform& transform, int layer);
    /// Puts each object (null entries skipped) on `layer`.
    static void SetLayer(std::span<engine::GameObject* const> objects, int layer);
    /// The object names from the root down to `transform`, joined by "/".
    static std::string GetPath(const engine::Transform& transform);

    /// The registered types derived from T (T itself excluded), in registration order; with `directDescendants`
    /// only those whose direct base is T. Empty when T is not registered.
    template <class T> static std::vector<const engine::TypeInfo*> FindSubclassesOf(bool directDescendants) {
        return FindSubclassesOf(engine::TypeRegistry::Of<T>(), directDescendants);
    }
    /// The same for a registered type entry; empty for null.
    static std::vector<const engine::TypeInfo*> FindSubclassesOf(const engine::TypeInfo* type, bool directDescendants);
};

} // namespace VeloranFPSRuntime::CoreModules
