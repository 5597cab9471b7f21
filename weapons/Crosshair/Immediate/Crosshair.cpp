/*
 * Drives up to three presets, base, hit and kill, through the component callbacks. Awake hands
 * them the controller, Update works out the frame's spreads and decides which markers are drawn,
 * and OnGUI reads only those results. The Show methods just set stored spreads, so a marker
 * appears after the next Update.
 */
#include "weapons/Crosshair/Immediate/Crosshair.h"

#include "foundation/GameContract/GameContract.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/gui/Gui.h"

namespace VeloranFPSRuntime::UIModules::IMGUI::Crosshair {

void Crosshair::Awake() {
    // Comes first because the loop below passes controller.Get() to the presets.
    FindController();
    for (CrosshairPreset* p : {crosshairPreset.get(), hitPreset.get(), killPreset.get()})
        if (p) p->Initialize(controller.Get());
    fireEvent.RegisterCallback([this](const CrosshairSpread& s) { ApplyCustomSpread(s); }, this);
}

void Crosshair::Update() {
    const float dt = engine::Time::DeltaTime();
    frameSpread_ = GetSpreadValue();
    for (CrosshairPreset* p : {crosshairPreset.get(), hitPreset.get(), killPreset.get()})
        if (p) p->Advance(dt);
    // Tested before the shrink, so the frame that crosses the limit is still drawn: with a limit
    // of 5, a spread going from 6 to 4 is drawn at 4, then stops.
    hitDrawn_ = hitPreset && storedHitSpread >= hitHideValue;
    if (hitDrawn_) storedHitSpread = SmoothStepToward(storedHitSpread, 0.0f, hitSpread.speed, dt);
    killDrawn_ = killPreset && storedKillSpread >= killHideValue;
    if (killDrawn_) storedKillSpread = SmoothStepToward(storedKillSpread, 0.0f, killSpread.speed, dt);
}

void Crosshair::OnGUI() {
    // The GUI pass draws over every canvas, so behind a level's screen (pause, result, ...) nothing is drawn.
    if (!GameContract::GameContracts::IsHudShown()) return;
    if (crosshairPreset) crosshairPreset->DrawElementsLayout(frameSpread_);
    if (hitDrawn_) hitPreset->DrawElementsLayout(storedHitSpread);
    if (killDrawn_) killPreset->DrawElementsLayout(storedKillSpread);
    engine::Gui::ResetMatrix();
}

void Crosshair::ShowHitEffect() {
    storedHitSpread = hitSpread.value;
}

void Crosshair::ShowKillEffect() {
    // Lies below a hide value of zero or more, so the next Update keeps the marker off; clearing
    // the flag covers GUI passes before it.
    storedHitSpread = -1.0f;
    hitDrawn_ = false;
    storedKillSpread = killSpread.value;
}

void Crosshair::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Crosshair, CrosshairBase, VeloranFPSRuntime::UIModules::IMGUI::Crosshair);
    TESS_FIELD(t, crosshairPreset);
    TESS_FIELD(t, fireEvent);
    TESS_FIELD(t, hitPreset);
    TESS_FIELD(t, hitSpread);
    TESS_FIELD(t, hitHideValue);
    TESS_FIELD(t, killPreset);
    TESS_FIELD(t, killSpread);
    TESS_FIELD(t, killHideValue);
    TESS_METHOD(t, ShowHitEffect);
    TESS_METHOD(t, ShowKillEffect);
}

} // namespace VeloranFPSRuntime::UIModules::IMGUI::Crosshair
