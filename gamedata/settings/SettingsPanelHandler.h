#pragma once
// The small controls of the settings screens: the tabs (SettingsPanelHandler), the step buttons beside a slider
// (SoundButtonControl) and a button's click sound (ButtonSounds).

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/graphics/Image.h"

#include <cstdint>
#include <vector>

namespace Quorvane {

/// The tabs: one button image and one panel per tab; the selected tab's button is coloured and only its panel shown.
class SettingsPanelHandler : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::Image>> button;     ///< the tabs' buttons
    std::vector<engine::Handle<engine::GameObject>> panel; ///< the tabs' panels, in the buttons' order
    engine::Color selectedColor = engine::Color::White();
    engine::Color nonselectedColor = engine::Color::Gray();

    /// Button `index` gets selectedColor and panel `index` is shown; every other button gets nonselectedColor and
    /// its panel is hidden. Buttons and panels are walked each to its own length, so lists of unequal length (a
    /// designer slip) colour and show what they hold.
    void SwitchSelectedButtonColor(std::int32_t index);

    /// Registers the component.
    static void RegisterType();
};

/// A step button beside a slider.
class SoundButtonControl : public engine::Behaviour {
public:
    engine::Handle<engine::Slider> slider;

    /// Adds `step` to the slider's value when that lies in [0, 1]; the slider keeps it within its own range.
    void ChangeValue(float step);

    static void RegisterType();
};

/// A click sound: plays its source's own clip once.
class ButtonSounds : public engine::Behaviour {
public:
    engine::Handle<engine::AudioSource> source;

    /// One-shot of the source's clip; nothing without a source or clip.
    void playButtonSound();

    static void RegisterType();
};

} // namespace Quorvane
