/*
 * Blends the volumes that reach a camera into one set of settings. The overloads form a chain: the
 * first fetches the engine's volumes, the second keeps those that apply to the camera, and the
 * third sorts and blends them at its position.
 */
#include "platform/render/post/PostProcessStack.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/post/PostProcessVolume.h"

#include <algorithm>

namespace engine {

PostProcessSettings PostProcessStack::Resolve(const Camera& camera) {
    RenderWorld* world = RenderWorld::Find();
    if (!world) return {};
    return Resolve(world->All<PostProcessVolume>(), camera);
}

PostProcessSettings PostProcessStack::Resolve(const std::vector<PostProcessVolume*>& volumes, const Camera& camera) {
    std::vector<PostProcessVolume*> mine;
    mine.reserve(volumes.size());
    for (PostProcessVolume* v : volumes)
        if (v->AppliesTo(camera)) mine.push_back(v);
    return Resolve(mine, camera.GetTransform().GetPosition());
}

PostProcessSettings PostProcessStack::Resolve(const std::vector<PostProcessVolume*>& volumes, const Vector3& position) {
    std::vector<const PostProcessVolume*> ordered(volumes.begin(), volumes.end());
    // The stable sort keeps equal priorities in the order given.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const PostProcessVolume* a, const PostProcessVolume* b) { return a->priority < b->priority; });
    PostProcessSettings out;
    for (const PostProcessVolume* v : ordered) {
        const ColorCurves& cc = v->profile.colorCurves;
        const float w = v->GetWeightAt(position);
        if (!cc.enabled || w <= 0.0f) continue;
        // Later volumes weigh more: from 1, saturation 0 at weight 0.5 gives 0.5, then 2 at 0.5
        // gives 1.25.
        out.saturation = Mathf::Lerp(out.saturation, cc.EffectiveSaturation(), w);
    }
    // Judged on the blended result, so a grayscale volume at half weight does not set it.
    out.grayscale = out.saturation <= 0.01f;
    return out;
}

} // namespace engine
