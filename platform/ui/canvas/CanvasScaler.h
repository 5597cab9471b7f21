#pragma once
// How a screen-space canvas maps its units to screen pixels.

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace engine {

enum class ScaleMode {
    ConstantPixelSize,  ///< one fixed factor, whatever the screen
    ScaleWithScreenSize ///< scales a reference resolution to the screen
};

class CanvasScaler : public Component {
public:
    /// Registers the type for data files and Instantiate, with the enums and records its fields use
    /// (RegisterUITypes calls it, bases first).
    static void RegisterType();

    /// Which of the two ways the factor comes from.
    ScaleMode GetScaleMode() const { return mode_; }
    void SetScaleMode(ScaleMode mode);

    /// Canvas units to pixels in ConstantPixelSize mode.
    float GetScaleFactor() const { return scaleFactor_; }
    /// False, with an error naming the value, unless positive and finite.
    bool SetScaleFactor(float factor);

    /// The resolution the layout was designed for, in canvas units (ScaleWithScreenSize).
    Vector2 GetReferenceResolution() const { return referenceResolution_; }
    /// False, with an error naming the value, unless both sides are positive and finite.
    bool SetReferenceResolution(Vector2 resolution);

    /// 0 scales with the screen width, 1 with its height, values between blend the two on a log scale.
    float GetMatchWidthOrHeight() const { return match_; }
    /// False, with an error naming the value, outside [0, 1].
    bool SetMatchWidthOrHeight(float match);

    /// The factor for a screen of `screenPixels`: in ScaleWithScreenSize mode
    /// 2^lerp(log2(w / refW), log2(h / refH), match), so a screen twice as wide and twice as tall gives 2 whatever
    /// the match, and a mixed change is met halfway (in ratio) at match 0.5.
    float ComputeScaleFactor(Vector2 screenPixels) const;

private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{800.0f, 600.0f};
    float match_ = 0.0f;
};

} // namespace engine
