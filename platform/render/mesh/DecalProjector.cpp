/*
 * Turns an object's pose into a decal box: Place writes position and rotation, and the surface
 * queries, projection matrix and bounds are worked out from the transform at each call, so they
 * follow the object when it moves. Enabling and disabling add it to and remove it from the current
 * RenderWorld.
 */
#include "platform/render/mesh/DecalProjector.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/mesh/Renderer.h"

namespace engine {

void DecalProjector::Place(const Vector3& point, const Vector3& normal, float spinDegrees) {
    Vector3 n = normal.Normalized();
    if (n == Vector3::Zero()) n = Vector3::Up();
    // The up hint must not run parallel to the facing direction, so floors and ceilings (|n.y|
    // above 0.99) use the forward axis instead.
    const Quaternion facing =
        Quaternion::LookRotation(-n, Mathf::Abs(n.y) > 0.99f ? Vector3::Forward() : Vector3::Up());
    // Multiplied on the right, the spin turns about the decal's own forward axis and leaves the
    // surface normal unchanged.
    GetTransform().SetPositionAndRotation(point, facing * Quaternion::AngleAxis(spinDegrees, Vector3::Forward()));
}

Vector3 DecalProjector::GetSurfacePoint() const {
    return GetTransform().GetPosition();
}

Vector3 DecalProjector::GetSurfaceNormal() const {
    return -GetTransform().GetForward();
}

Matrix4x4 DecalProjector::GetProjectionMatrix() const {
    const Transform& t = GetTransform();
    return Matrix4x4::TRS(t.GetPosition(), t.GetRotation(), Vector3::Scale(t.GetLossyScale(), size));
}

Bounds DecalProjector::GetBounds() const {
    return Renderer::TransformBounds(Bounds(Vector3::Zero(), Vector3::One()), GetProjectionMatrix());
}

void DecalProjector::OnEnable() {
    RenderWorld::Current().Add<DecalProjector>(*this);
}

void DecalProjector::OnDisable() {
    RenderWorld::Current().Remove<DecalProjector>(*this);
}

void DecalProjector::RegisterType() {
    auto t = TESS_REGISTER_TYPE(DecalProjector, Behaviour, engine);
    TESS_FIELD(t, material);
    TESS_FIELD(t, size);
}

} // namespace engine
