#pragma once
// The UI-element crosshair: every frame it moves or resizes the scene's crosshair rectangles by the spread the
// player's movement asks for, and shows hit and kill markers (moved, or faded in when their fade flag is set) that
// shrink away. It switches itself off when created and back on 5 s later, so it shows once the level is under way.

#include "weapons/Crosshair/CrosshairSpread.h"
#include "weapons/Crosshair/Elements/CrosshairPreset.h"

#include <memory>

namespace VeloranFPSRuntime::UIModules::UIElements::Crosshair {

class Crosshair : public CrosshairBase {
public:
    /// Seconds from creation until the crosshair switches itself on.
    static constexpr float kShowDelay = 5.0f;

    std::unique_ptr<CrosshairPreset> crosshairPreset;
    SpreadEvent fireEvent;
    SpreadEvent hitEvent;
    SpreadEvent killEvent;
    std::unique_ptr<CrosshairPreset> hitPreset;
    float hitHideSpeed = 0.0f;
    float hitHideValue = 0.0f;
    bool hitIsFade = false;
    std::unique_ptr<CrosshairPreset> killPreset;
    float killHideSpeed = 0.0f;
    float killHideValue = 0.0f;
    bool killIsFade = false;
    float storedHitSpread = 0.0f;
    float storedKillSpread = 0.0f;
    bool tempFade = false; ///< the fade flag last drawn with

    void Awake() override;
    void Update() override;

    /// Moves the hit marker one step toward `spread`.
    void ShowHitEffect(const CrosshairSpread& spread);
    /// Hides a running hit marker at once and moves the kill marker one step toward `spread`.
    void ShowKillEffect(const CrosshairSpread& spread);
    /// Switches the crosshair's object on.
    void EnableCrossHair();

    CrosshairPreset* GetCrosshairPreset() const { return crosshairPreset.get(); }
    void SetCrosshairPreset(std::unique_ptr<CrosshairPreset> value) { crosshairPreset = std::move(value); }
    CrosshairPreset* GetHitPreset() const { return hitPreset.get(); }
    void SetHitPreset(std::unique_ptr<CrosshairPreset> value) { hitPreset = std::move(value); }
    CrosshairPreset* GetKillPreset() const { return killPreset.get(); }
    void SetKillPreset(std::unique_ptr<CrosshairPreset> value) { killPreset = std::move(value); }
    float GetHitHideValue() const { return hitHideValue; }
    void SetHitHideValue(float value) { hitHideValue = value; }
    float GetKillHideValue() const { return killHideValue; }
    void SetKillHideValue(float value) { killHideValue = value; }
    float GetHitHideSpeed() const { return hitHideSpeed; }
    void SetHitHideSpeed(float value) { hitHideSpeed = value; }
    float GetKillHideSpeed() const { return killHideSpeed; }
    void SetKillHideSpeed(float value) { killHideSpeed = value; }

    static void RegisterType();

private:
    /// One frame of a marker: decays and draws it while at or above its hide value, hides it otherwise.
    void StepMarker(CrosshairPreset* preset, float& stored, float hideValue, float hideSpeed, bool isFade);
};

} // namespace VeloranFPSRuntime::UIModules::UIElements::Crosshair
