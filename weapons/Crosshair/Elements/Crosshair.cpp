/*
 * Drives three presets from stored numbers: the crosshair from the controller's spread, and the
 * hit and kill markers from values that events raise and Update lets decay. Awake prepares the
 * presets and subscribes to the events, then switches the object off until the delayed
 * EnableCrossHair call.
 */
#include "weapons/Crosshair/Elements/Crosshair.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace VeloranFPSRuntime::UIModules::UIElements::Crosshair {

void Crosshair::Awake() {
    // Comes first because the presets are handed the controller in the loop below.
    FindController();
    for (CrosshairPreset* p : {crosshairPreset.get(), hitPreset.get(), killPreset.get()})
        if (p) p->Initialize(controller.Get());
    fireEvent.RegisterCallback([this](const CrosshairSpread& s) { ApplyCustomSpread(s); }, this);
    hitEvent.RegisterCallback([this](const CrosshairSpread& s) { ShowHitEffect(s); }, this);
    killEvent.RegisterCallback([this](const CrosshairSpread& s) { ShowKillEffect(s); }, this);
    // Queued before the object goes off, as this call is what switches it on again.
    Invoke(
        "EnableCrossHair", [this] { EnableCrossHair(); }, kShowDelay);
    GetGameObject().SetActive(false);
}

void Crosshair::Update() {
    // The spread follows the controller with or without a preset to show it.
    const float current = GetSpreadValue();
    if (crosshairPreset) crosshairPreset->DrawElements(current, false);
    StepMarker(hitPreset.get(), storedHitSpread, hitHideValue, hitHideSpeed, hitIsFade);
    StepMarker(killPreset.get(), storedKillSpread, killHideValue, killHideSpeed, killIsFade);
}

void Crosshair::StepMarker(CrosshairPreset* preset, float& stored, float hideValue, float hideSpeed, bool isFade) {
    if (!preset) return;
    // Below hideValue the stored number is frozen, not reset, so the next event starts from what
    // is left. The decay approaches 0 without passing it, so hideValue must be above 0 for a
    // marker to vanish by decay.
    if (stored < hideValue) {
        preset->SetVisibility(false);
        return;
    }
    stored = SmoothStepToward(stored, 0.0f, hideSpeed, engine::Time::DeltaTime());
    preset->SetVisibility(true);
    tempFade = isFade;
    // Drawn after SetVisibility(true), so the preset's hide state can still hide the marker. The
    // stored number is an alpha when fading and a distance or size otherwise, so the event spreads
    // and hideValue must suit that scale.
    preset->DrawElements(stored, isFade);
}

void Crosshair::ShowHitEffect(const CrosshairSpread& spread) {
    storedHitSpread = StepToward(storedHitSpread, spread, engine::Time::DeltaTime());
}

void Crosshair::ShowKillEffect(const CrosshairSpread& spread) {
    // -1 lies below any hide value of 0 or more, so the next StepMarker hides the hit marker
    // without waiting for its decay.
    storedHitSpread = -1.0f;
    storedKillSpread = StepToward(storedKillSpread, spread, engine::Time::DeltaTime());
}

void Crosshair::EnableCrossHair() {
    GetGameObject().SetActive(true);
}

void Crosshair::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Crosshair, CrosshairBase, VeloranFPSRuntime::UIModules::UIElements::Crosshair);
    TESS_FIELD(t, crosshairPreset);
    TESS_FIELD(t, fireEvent);
    TESS_FIELD(t, hitEvent);
    TESS_FIELD(t, killEvent);
    TESS_FIELD(t, hitPreset);
    TESS_FIELD(t, hitHideSpeed);
    TESS_FIELD(t, hitHideValue);
    TESS_FIELD(t, hitIsFade);
    TESS_FIELD(t, killPreset);
    TESS_FIELD(t, killHideSpeed);
    TESS_FIELD(t, killHideValue);
    TESS_FIELD(t, killIsFade);
    TESS_METHOD(t, EnableCrossHair);
}

} // namespace VeloranFPSRuntime::UIModules::UIElements::Crosshair
