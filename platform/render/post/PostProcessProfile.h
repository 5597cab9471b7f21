#pragma once
// What a post-processing volume changes about the final image.

namespace engine {

/// Colour grading of the whole image. The game turns `grayscale` on when the player dies.
struct ColorCurves {
    /// Off: this volume leaves the colour to the volumes below it.
    bool enabled = true;
    /// Drains every colour, as saturation 0 would.
    bool grayscale = false;
    /// 1 keeps the colours, 0 is grey, up to 2 for stronger colours.
    float saturation = 1.0f;

    /// The saturation this volume asks for: 0 when grayscale, else saturation clamped to 0..2.
    float EffectiveSaturation() const;
};

/// The effects of one volume.
struct PostProcessProfile {
    /// Colour grading.
    ColorCurves colorCurves;

    /// Registers PostProcessProfile and ColorCurves for files; called by RegisterRenderTypes.
    static void RegisterType();
};

} // namespace engine
