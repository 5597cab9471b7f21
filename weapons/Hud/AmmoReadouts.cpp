/*
 * Copies ammo and clip numbers to the HUD in LateUpdate, so each frame shows the values left by
 * that frame's Update calls. Sliders get a fraction and texts a plain number, both written every
 * frame; BulletCountReceiver instead goes through the HUD contract, and only on a change. A
 * readout whose source system is absent leaves its control as it was.
 */
#include "weapons/Hud/AmmoReadouts.h"

#include "foundation/GameContract/GameContract.h"

#include "platform/core/NumberText.h"
#include "platform/core/Reflection.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/graphics/Text.h"

namespace VeloranFPSRuntime::UIModules {

namespace {

void ShowFraction(engine::Slider* slider, int value, int maximum) {
    // The control may be missing, so it is tested here once for both slider drawers.
    if (slider) slider->SetValue(HudFraction(static_cast<float>(value), static_cast<float>(maximum)));
}

void ShowCount(engine::Text* text, int value) {
    if (text) text->SetText(engine::NumberText::Shortest(static_cast<std::int64_t>(value)));
}

} // namespace

void AmmoSliderDrawer::Awake() {
    HudReadout::Awake();
    // The slider is fed a fraction, so its range must be 0 to 1 whatever the capacity is.
    if (engine::Slider* slider = UI()) slider->SetRange(0.0f, 1.0f);
}

void AmmoSliderDrawer::LateUpdate() {
    if (const auto* ammo = ammoSystem.Get()) ShowFraction(UI(), ammo->ammoCount, ammo->maxAmmoCount);
}

void BulletCountReceiver::LateUpdate() {
    const auto* ammo = ammoSystem.Get();
    // tempAmmo holds the last count sent: going from 30 to 29 makes one call, and the following
    // frames at 29 make none.
    if (!ammo || ammo->ammoCount == tempAmmo) return;
    GameContract::GameContracts::Hud().ShowRemainingBullets(ammo->ammoCount);
    tempAmmo = ammo->ammoCount;
}

void ClipCountReceiver::LateUpdate() {
    if (const auto* reload = reloadSystem.Get()) ShowCount(UI(), reload->clipCount);
}

void ClipSliderDrawer::Awake() {
    HudReadout::Awake();
    if (engine::Slider* slider = UI()) slider->SetRange(0.0f, 1.0f);
}

void ClipSliderDrawer::LateUpdate() {
    if (const auto* reload = reloadSystem.Get()) ShowFraction(UI(), reload->clipCount, reload->maxClipCount);
}

void MaxBulletCountReceiver::LateUpdate() {
    // Shows the capacity, not the rounds left, and follows it if it changes during play.
    if (const auto* ammo = ammoSystem.Get()) ShowCount(UI(), ammo->maxAmmoCount);
}

void MaxClipCountReceiver::LateUpdate() {
    if (const auto* reload = reloadSystem.Get()) ShowCount(UI(), reload->maxClipCount);
}

void AmmoSliderDrawer::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AmmoSliderDrawer, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, ammoSystem);
}

void BulletCountReceiver::RegisterType() {
    // Only the source handle is registered; tempAmmo is working state and stays out of the
    // reflected fields.
    auto t = TESS_REGISTER_TYPE(BulletCountReceiver, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, ammoSystem);
}

void ClipCountReceiver::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ClipCountReceiver, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, reloadSystem);
}

void ClipSliderDrawer::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ClipSliderDrawer, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, reloadSystem);
}

void MaxBulletCountReceiver::RegisterType() {
    auto t = TESS_REGISTER_TYPE(MaxBulletCountReceiver, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, ammoSystem);
}

void MaxClipCountReceiver::RegisterType() {
    auto t = TESS_REGISTER_TYPE(MaxClipCountReceiver, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, reloadSystem);
}

} // namespace VeloranFPSRuntime::UIModules
