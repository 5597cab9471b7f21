#pragma once
// Sounds of a button: one when the pointer enters it while it is interactable, one when a press goes down on it.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/events/PointerHandlers.h"

#include <memory>

namespace VeloranFPSRuntime::UIModules {

class ButtonSFX : public engine::Behaviour, public engine::IPointerEnterHandler, public engine::IPointerDownHandler {
public:
    std::shared_ptr<engine::AudioClip> onEnterSound;
    std::shared_ptr<engine::AudioClip> onClickSound;
    engine::Handle<engine::AudioSource> audioSource;

    void Awake() override;
    void OnPointerEnter(const engine::PointerEventData& data) override;
    void OnPointerDown(const engine::PointerEventData& data) override;

    static void RegisterType();

private:
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    engine::Handle<engine::Selectable> button;
};

} // namespace VeloranFPSRuntime::UIModules
