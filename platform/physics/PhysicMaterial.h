#pragma once
// Surface properties of colliders: friction and bounciness, and how two surfaces' values combine when they meet.

#include <string>

namespace engine {

/// How the values of two touching surfaces are combined. When the two surfaces ask for different modes the one
/// with the higher precedence wins: Maximum > Multiply > Minimum > Average.
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

/// Shared by colliders through std::shared_ptr; a change applies to every collider that uses it from the next step.
class PhysicMaterial {
public:
    /// Friction while sliding, 0 (ice) to 1 or more.
    float dynamicFriction = 0.6f;
    /// Friction that keeps a resting contact from starting to slide, 0 to 1 or more.
    float staticFriction = 0.6f;
    /// 0 keeps no speed along the contact normal; 1 bounces back with all of it.
    float bounciness = 0.0f;
    /// How this surface's friction combines with the other surface's.
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    /// How this surface's bounciness combines with the other surface's.
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    /// Friction 0.6, bounciness 0, Average.
    PhysicMaterial() = default;
    /// A material with the given values and Average combining.
    PhysicMaterial(float dynamic, float staticValue, float bounce)
        : dynamicFriction(dynamic), staticFriction(staticValue), bounciness(bounce) {}

    /// The combined value of `a` (asking for `modeA`) and `b` (asking for `modeB`), using the mode of higher
    /// precedence.
    static float Combine(float a, float b, PhysicMaterialCombine modeA, PhysicMaterialCombine modeB);
    /// The mode of higher precedence of the two.
    static PhysicMaterialCombine Precedent(PhysicMaterialCombine a, PhysicMaterialCombine b);
    /// The material of colliders without one: friction 0.6, bounciness 0, Average.
    static const PhysicMaterial& Default();

    /// The first value out of range (negative friction, bounciness outside 0..1) as a message naming `source` and
    /// the field; empty when every value is usable.
    std::string Validate(const std::string& source) const;
};

} // namespace engine
