#pragma once
// Ready-made tweens for the usual targets, played by the current engine's TweenManager. Each reads its start value
// when it starts and ends silently if its target is destroyed. Durations are in seconds.

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <string>

namespace engine {

class CanvasGroup;
class Image;
class RectTransform;
class Text;
class Transform;

class Tweens {
public:
    /// World position.
    static Tween Move(Transform& target, const Vector3& end, float duration);
    /// Position relative to the parent.
    static Tween LocalMove(Transform& target, const Vector3& end, float duration);
    /// A UI element's anchoredPosition.
    static Tween AnchoredMove(RectTransform& target, Vector2 end, float duration);
    /// World rotation to Euler angles in degrees.
    static Tween Rotate(Transform& target, const Vector3& endEuler, float duration,
                        RotateMode mode = RotateMode::Shortest);
    /// Rotation relative to the parent, to Euler angles in degrees.
    static Tween LocalRotate(Transform& target, const Vector3& endEuler, float duration,
                             RotateMode mode = RotateMode::Shortest);
    /// Local scale.
    static Tween Scale(Transform& target, const Vector3& end, float duration);
    /// The alpha of an image's colour.
    static Tween Fade(Image& target, float endAlpha, float duration);
    /// The alpha of a text's colour.
    static Tween Fade(Text& target, float endAlpha, float duration);
    /// A canvas group's alpha.
    static Tween Fade(CanvasGroup& target, float endAlpha, float duration);
    /// An image's colour, alpha included.
    static Tween ColorTo(Image& target, const Color& end, float duration);
    /// A text's colour, alpha included.
    static Tween ColorTo(Text& target, const Color& end, float duration);
    /// An image's fillAmount.
    static Tween Fill(Image& target, float endAmount, float duration);
    /// Types `text` into `target` from nothing: the number of visible characters shown follows the eased progress.
    /// Rich-text tags are never shown half-typed: each appears whole with the first character after it, and tags
    /// still open are closed, so a partly typed string keeps its styles.
    static Tween TypeText(Text& target, std::string text, float duration);
    /// Anything else: reads the start with `getter`, writes with `setter`.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    /// An empty sequence to build a timeline in.
    static Sequence NewSequence();
};

} // namespace engine
