#pragma once
// The immediate-mode crosshair: a preset drawn each GUI pass around the screen centre at the spread the player's
// movement asks for, and hit and kill markers that jump open when shown and shrink away.
//
// The spread, the markers and the presets' rotation advance once per frame in Update; OnGUI only draws what that
// frame computed, so extra GUI passes neither speed them up nor change the picture. The base preset's rotation
// stays set for the markers drawn after it in the same pass; the matrix is reset when the crosshair is done.
// While a level covers the game with one of its screens (GameContracts::IsHudShown is false) nothing is drawn.

#include "weapons/Crosshair/CrosshairSpread.h"
#include "weapons/Crosshair/Immediate/CrosshairPreset.h"

#include <memory>

namespace VeloranFPSRuntime::UIModules::IMGUI::Crosshair {

class Crosshair : public CrosshairBase {
public:
    std::unique_ptr<CrosshairPreset> crosshairPreset; ///< none draws nothing
    FireEvent fireEvent;
    std::unique_ptr<CrosshairPreset> hitPreset;
    CrosshairSpread hitSpread; ///< value the marker opens to, and its shrink rate
    float hitHideValue = 0.0f; ///< below this the marker is not drawn
    std::unique_ptr<CrosshairPreset> killPreset;
    CrosshairSpread killSpread;
    float killHideValue = 0.0f;
    float storedHitSpread = 0.0f;
    float storedKillSpread = 0.0f;

    void Awake() override;
    void Update() override;
    void OnGUI() override;

    /// Opens the hit marker.
    void ShowHitEffect();
    /// Opens the kill marker and hides a running hit marker at once.
    void ShowKillEffect();

    CrosshairPreset* GetCrosshairPreset() const { return crosshairPreset.get(); }
    void SetCrosshairPreset(std::unique_ptr<CrosshairPreset> value) { crosshairPreset = std::move(value); }
    CrosshairPreset* GetHitPreset() const { return hitPreset.get(); }
    void SetHitPreset(std::unique_ptr<CrosshairPreset> value) { hitPreset = std::move(value); }
    CrosshairPreset* GetKillPreset() const { return killPreset.get(); }
    void SetKillPreset(std::unique_ptr<CrosshairPreset> value) { killPreset = std::move(value); }
    const CrosshairSpread& GetHitSpread() const { return hitSpread; }
    void SetHitSpread(CrosshairSpread value) { hitSpread = value; }
    const CrosshairSpread& GetKillSpread() const { return killSpread; }
    void SetKillSpread(CrosshairSpread value) { killSpread = value; }
    float GetHitHideValue() const { return hitHideValue; }
    void SetHitHideValue(float value) { hitHideValue = value; }
    float GetKillHideValue() const { return killHideValue; }
    void SetKillHideValue(float value) { killHideValue = value; }
    /// Whether this frame draws the hit or the kill marker.
    bool IsHitMarkerDrawn() const { return hitDrawn_; }
    bool IsKillMarkerDrawn() const { return killDrawn_; }

    static void RegisterType();

private:
    float frameSpread_ = 0.0f;
    bool hitDrawn_ = false;
    bool killDrawn_ = false;
};

} // namespace VeloranFPSRuntime::UIModules::IMGUI::Crosshair
