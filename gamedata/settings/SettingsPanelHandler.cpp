/*
 * Three independent controls driven by method calls: one colours tab buttons and shows a single
 * panel, one steps a slider and one plays a click. Missing targets are skipped.
 */
#include "gamedata/settings/SettingsPanelHandler.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void SettingsPanelHandler::SwitchSelectedButtonColor(std::int32_t index) {
    // The comparison is done in signed 64 bits, so a negative index matches no tab: -1 gives every
    // button nonselectedColor and hides every panel.
    for (std::size_t i = 0; i < button.size(); ++i)
        if (engine::Image* image = button[i].Get())
            image->color = static_cast<std::int64_t>(i) == index ? selectedColor : nonselectedColor;
    for (std::size_t i = 0; i < panel.size(); ++i)
        if (engine::GameObject* shown = panel[i].Get()) shown->SetActive(static_cast<std::int64_t>(i) == index);
}

void SoundButtonControl::ChangeValue(float step) {
    engine::Slider* s = slider.Get();
    if (!s) return;
    const float value = s->GetValue();
    // The range test looks at the value before the step: at 0.95 a step of 0.1 still asks for
    // 1.05, and at exactly 1.0 a negative step still works.
    if (value >= 0.0f && value <= 1.0f) s->SetValue(value + step);
}

void ButtonSounds::playButtonSound() {
    engine::AudioSource* s = source.Get();
    if (s && s->clip) s->PlayOneShot(s->clip);
}

void SettingsPanelHandler::RegisterType() {
    auto t = TESS_REGISTER_TYPE(SettingsPanelHandler, engine::Behaviour, Quorvane);
    TESS_FIELD(t, button);
    TESS_FIELD(t, panel);
    TESS_FIELD(t, selectedColor);
    TESS_FIELD(t, nonselectedColor);
    TESS_METHOD(t, SwitchSelectedButtonColor);
}

void SoundButtonControl::RegisterType() {
    auto t = TESS_REGISTER_TYPE(SoundButtonControl, engine::Behaviour, Quorvane);
    TESS_FIELD(t, slider);
    TESS_METHOD(t, ChangeValue);
}

void ButtonSounds::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ButtonSounds, engine::Behaviour, Quorvane);
    TESS_FIELD(t, source);
    TESS_METHOD(t, playButtonSound);
}

} // namespace Quorvane
