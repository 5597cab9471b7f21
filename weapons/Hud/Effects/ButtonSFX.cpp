/*
 * Plays a button's hover and press sounds through one configured audio source. Both pointer events
 * end in Play; only the hover first asks the Selectable found in Awake whether it is interactable.
 */
#include "weapons/Hud/Effects/ButtonSFX.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace VeloranFPSRuntime::UIModules {

void ButtonSFX::Awake() {
    button = GetComponent<engine::Selectable>();
}

void ButtonSFX::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    // An unset source or clip means silence, so either sound can be left out.
    if (engine::AudioSource* source = audioSource.Get(); source && clip) source->PlayOneShot(clip);
}

void ButtonSFX::OnPointerEnter(const engine::PointerEventData&) {
    if (const engine::Selectable* selectable = button.Get(); selectable && selectable->IsInteractable())
        Play(onEnterSound);
}

void ButtonSFX::OnPointerDown(const engine::PointerEventData&) {
    // Needs no Selectable: a press sounds whatever the button's interactable state.
    Play(onClickSound);
}

void ButtonSFX::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ButtonSFX, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, onEnterSound);
    TESS_FIELD(t, onClickSound);
    TESS_FIELD(t, audioSource);
}

} // namespace VeloranFPSRuntime::UIModules
