#pragma once
// A region where post-processing applies: everywhere (global) or inside a box around the object, fading out over
// blendDistance beyond it; or only to the cameras on its own object. Where volumes overlap, they are blended in
// priority order (see PostProcessStack).

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/render/post/PostProcessProfile.h"

namespace engine {

class Camera;

class PostProcessVolume : public Behaviour {
public:
    /// Applies to every camera wherever it is; otherwise only near the box.
    bool isGlobal = true;
    /// Applies only to the cameras on this volume's own object (wherever they are), not to any other: each camera
    /// can then switch its own grading (grayscale on the main camera and not on the kill camera).
    bool ownCameraOnly = false;
    /// How strongly the profile applies, 0..1 (clamped).
    float weight = 1.0f;
    /// Higher priorities are blended over lower ones.
    float priority = 0.0f;
    /// Local volumes: full size of the box centred on the object (scaled by its lossy scale), metres.
    Vector3 size = Vector3::One();
    /// Local volumes: metres outside the box over which the weight fades to 0.
    float blendDistance = 0.0f;
    /// What this volume changes.
    PostProcessProfile profile;

    /// The weight this volume has for a camera at `position` (world space), 0..1.
    float GetWeightAt(const Vector3& position) const;
    /// Whether this volume takes part in `camera`'s image at all (see ownCameraOnly).
    bool AppliesTo(const Camera& camera) const;

    /// Joins the RenderWorld's volumes.
    void OnEnable() override;
    /// Leaves the RenderWorld's volumes.
    void OnDisable() override;

    /// Registers PostProcessVolume for files; called by RegisterRenderTypes.
    static void RegisterType();
};

} // namespace engine
