/*
 * Forwards static physics calls to the PhysicsWorld of the current engine. World looks the engine
 * up on each call and keeps nothing, so a change of current engine takes effect at the next call.
 * Without an engine, setters are dropped and queries return an empty result, which a caller cannot
 * tell from a real miss. Layer numbers are checked here before they reach the world.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Both layers must fit, as 0 to 31 are the bits of a 32-bit layer mask. Layers 3 and 32 are
// refused because of the second one. The first argument is the calling function's name, for the
// message.
bool ValidLayers(const char* what, int a, int b) {
    if (a >= 0 && a < 32 && b >= 0 && b < 32) return true;
    Log::Error("Physics::{0}: layers {1} and {2} must both be 0 to 31.", what, a, b);
    return false;
}
} // namespace

PhysicsWorld* Physics::World() {
    Engine* e = Engine::Current();
    // GetService gives a reference, so the pointer is null only when there is no engine.
    return e ? &e->GetService<PhysicsWorld>() : nullptr;
}

Vector3 Physics::GetGravity() {
    const PhysicsWorld* w = World();
    // Without an engine the caller gets ordinary Earth gravity instead of zero, so calculations
    // based on it still give sensible results.
    return w ? w->GetGravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& gravity) {
    // Without an engine the value is not remembered for one that starts later.
    if (PhysicsWorld* w = World()) w->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Checked before the world is looked up, so a wrong layer is reported even when no engine is
    // current.
    if (!ValidLayers("IgnoreLayerCollision", layer1, layer2)) return;
    if (PhysicsWorld* w = World()) w->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // A refused layer pair reads as not ignored, the same answer as without an engine.
    if (!ValidLayers("GetIgnoreLayerCollision", layer1, layer2)) return false;
    const PhysicsWorld* w = World();
    return w && w->GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::IgnoreCollision(const Collider& collider1, const Collider& collider2, bool ignore) {
    if (PhysicsWorld* w = World()) w->IgnoreCollision(collider1, collider2, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& collider1, const Collider& collider2) {
    const PhysicsWorld* w = World();
    // The null test must come first, since it keeps the call from going through a null world.
    return w && w->GetIgnoreCollision(collider1, collider2);
}

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    const PhysicsWorld* w = World();
    return w ? w->Raycast(origin, direction, maxDistance, layerMask, triggers) : std::nullopt;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    const PhysicsWorld* w = World();
    // The empty vector is spelled out because both branches of the conditional need a common type.
    return w ? w->RaycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

std::optional<RaycastHit> Physics::Linecast(const Vector3& start, const Vector3& end, std::uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    // Turns the segment into a ray with a unit direction and the segment's length as its limit.
    // From (0, 0, 0) to (3, 0, 4) the length is 5, the direction (0.6, 0, 0.8) and the maximum
    // distance 5, so nothing beyond the end is reported.
    const Vector3 d = end - start;
    const float length = d.Magnitude();
    // Equal points have no direction, and the division below would give NaN. The result is then
    // empty even if the point lies inside a collider.
    if (length <= 0.0f) return std::nullopt;
    // Raycast also deals with a missing engine, so World is not asked here.
    return Raycast(start, d / length, length, layerMask, triggers);
}

std::optional<RaycastHit> Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                              float maxDistance, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    const PhysicsWorld* w = World();
    return w ? w->SphereCast(origin, radius, direction, maxDistance, layerMask, triggers) : std::nullopt;
}

std::optional<RaycastHit> Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                                               const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                                               QueryTriggerInteraction triggers) {
    const PhysicsWorld* w = World();
    return w ? w->CapsuleCast(point1, point2, radius, direction, maxDistance, layerMask, triggers) : std::nullopt;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World();
    // An empty list means either no overlap or no current engine.
    return w ? w->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& rotation, std::uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World();
    return w ? w->OverlapBox(center, halfExtents, rotation, layerMask, triggers) : std::vector<Collider*>{};
}

bool Physics::CheckSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                          QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World();
    // False likewise covers both cases, so it does not prove that the space is free.
    return w && w->CheckSphere(center, radius, layerMask, triggers);
}

} // namespace engine
