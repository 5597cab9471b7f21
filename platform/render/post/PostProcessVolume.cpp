/*
 * Decides which cameras a volume affects and how strongly, and keeps it listed in the RenderWorld
 * while enabled, where PostProcessStack finds it.
 */
#include "platform/render/post/PostProcessVolume.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Bounds.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/camera/Camera.h"

namespace engine {

bool PostProcessVolume::AppliesTo(const Camera& camera) const {
    return !ownCameraOnly || &camera.GetGameObject() == &GetGameObject();
}

float PostProcessVolume::GetWeightAt(const Vector3& position) const {
    // A NaN weight counts as 0, so it cannot spread into the blend.
    const float w = weight == weight ? Mathf::Clamp01(weight) : 0.0f;
    if (isGlobal || ownCameraOnly || w <= 0.0f) return w;
    const Transform& t = GetTransform();
    const Vector3 s = Vector3::Scale(t.GetLossyScale(), size);
    // The box stays aligned to the world axes; the object's rotation is not used. Abs keeps
    // mirrored scales from giving negative extents.
    const Bounds box(t.GetPosition(), Vector3(Mathf::Abs(s.x), Mathf::Abs(s.y), Mathf::Abs(s.z)));
    const float d = Mathf::Sqrt(box.SqrDistance(position));
    // Tested before blendDistance, so positions inside get full weight even without a blend zone.
    if (d <= 0.0f) return w;
    if (blendDistance <= 0.0f || d >= blendDistance) return 0.0f;
    // Weight 0.8 at 1 m outside with blendDistance 4 gives 0.6.
    return w * (1.0f - d / blendDistance);
}

void PostProcessVolume::OnEnable() {
    RenderWorld::Current().Add<PostProcessVolume>(*this);
}

void PostProcessVolume::OnDisable() {
    RenderWorld::Current().Remove<PostProcessVolume>(*this);
}

void PostProcessVolume::RegisterType() {
    auto t = TESS_REGISTER_TYPE(PostProcessVolume, Behaviour, engine);
    TESS_FIELD(t, isGlobal);
    TESS_FIELD(t, ownCameraOnly);
    TESS_FIELD(t, weight);
    TESS_FIELD(t, priority);
    TESS_FIELD(t, size);
    TESS_FIELD(t, blendDistance);
    TESS_FIELD(t, profile);
}

} // namespace engine
