#pragma once
// Damage sent to whatever a component or a ray hit belongs to.

namespace engine {
class Component;
struct RaycastHit;
} // namespace engine

namespace VeloranFPSRuntime::CoreModules {

class TransformExtensions {
public:
    TransformExtensions() = delete;

    /// TakeDamage(amount) on the first IDamageable of the component's object; false when there is none (or no
    /// component).
    static bool SendDamage(const engine::Component* component, int amount);
    /// The same for the object of the hit transform; false when the hit has no transform or no IDamageable.
    static bool SendDamage(const engine::RaycastHit& hit, int amount);
};

} // namespace VeloranFPSRuntime::CoreModules
