/*
 * Shows the gun's current fire mode as one of four configurable texts. LateUpdate reads the mode
 * afresh each frame, so a change made during the updates shows in the same frame and the gun needs
 * no knowledge of the HUD.
 */
#include "weapons/Hud/FireModeReceiver.h"

#include "platform/core/Reflection.h"
#include "platform/ui/graphics/Text.h"

namespace VeloranFPSRuntime::UIModules {

using WeaponModules::FireMode;

void FireModeReceiver::LateUpdate() {
    const auto* gun = shootingSystem.Get();
    engine::Text* text = UI();
    // Without a gun or a text the readout keeps what it last showed.
    if (!gun || !text) return;
    switch (gun->activeFireMode) {
    case FireMode::Mute:
        text->SetText(mute);
        break;
    case FireMode::Single:
        text->SetText(single);
        break;
    case FireMode::Queue:
        text->SetText(queue);
        break;
    case FireMode::Free:
        text->SetText(free);
        break;
    // A mode with no text of its own leaves the previous one standing.
    default:
        break;
    }
}

void FireModeReceiver::RegisterType() {
    auto t = TESS_REGISTER_TYPE(FireModeReceiver, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, shootingSystem);
    TESS_FIELD(t, mute);
    TESS_FIELD(t, single);
    TESS_FIELD(t, queue);
    TESS_FIELD(t, free);
}

} // namespace VeloranFPSRuntime::UIModules
