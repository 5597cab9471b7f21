#pragma once
// Works out the post-processing a camera gets from the volumes that are switched on: starting from no change, each
// volume (lowest priority first; equal priorities in the order they were switched on) moves the result toward its
// own settings by its weight for the camera's position. Every volume applies to every camera, except those marked
// ownCameraOnly, which apply only to the cameras on their own object.

#include "platform/math/Vector3.h"

#include <vector>

namespace engine {

class Camera;
class PostProcessVolume;

/// The post-processing the window layer applies to one camera's image.
struct PostProcessSettings {
    /// 1 leaves the colours, 0 is grey.
    float saturation = 1.0f;
    /// True when the image is (as good as) grey: saturation at most 0.01.
    bool grayscale = false;
};

class PostProcessStack {
public:
    /// The settings for `camera` from the current engine's volumes (no change without any).
    static PostProcessSettings Resolve(const Camera& camera);
    /// The settings for `camera` from the given volumes (those that apply to it, at its position).
    static PostProcessSettings Resolve(const std::vector<PostProcessVolume*>& volumes, const Camera& camera);
    /// The settings at `position` from the given volumes.
    static PostProcessSettings Resolve(const std::vector<PostProcessVolume*>& volumes, const Vector3& position);
};

} // namespace engine
