#pragma once
// Readouts of a health component: its points or percentage as text, a slider of it, and the damage screen, an
// image that grows opaque as the player's health falls below a threshold.

#include "weapons/Hud/HudReadout.h"

#include "player/Health/CharacterHealth.h"
#include "player/Health/ObjectHealth.h"

#include "platform/ui/controls/Slider.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

#include <cstdint>
#include <limits>

namespace VeloranFPSRuntime::UIModules {

/// The nearest ObjectHealth on or above `component`, else the first one below it; null when there is none.
SystemModules::HealthModules::ObjectHealth* FindHealthNear(const engine::Component& component);

/// Health as text, written only when it changed, after all updates of every frame.
class HealthPointsReceiver : public HudReadout<engine::Text> {
public:
    enum class DisplayType : std::int32_t { Points = 0, Present = 1 };

    engine::Handle<SystemModules::HealthModules::ObjectHealth> reference;
    /// Points: the health itself; Present: its percentage of maxHealth (0 when maxHealth is 0).
    DisplayType display = DisplayType::Points;
    /// The health last written; not a number until the first write.
    float lastHealth = std::numeric_limits<float>::quiet_NaN();

    void LateUpdate() override;
    /// Takes the nearest health on or above, else the first below, when `reference` is empty.
    void FindHealthComponent();

    SystemModules::HealthModules::ObjectHealth* GetReference() const { return reference.Get(); }
    void SetReference(SystemModules::HealthModules::ObjectHealth* value) { reference = value; }
    DisplayType GetDisplay() const { return display; }
    void SetDisplay(DisplayType value) { display = value; }
    engine::Text* GetText() const { return UI(); }

    static void RegisterType();
};

/// Slider (0 to 1) of health / maxHealth, after all updates of every frame.
class HealthSlider : public HudReadout<engine::Slider> {
public:
    engine::Handle<SystemModules::HealthModules::ObjectHealth> reference;

    void LateUpdate() override;
    /// As HealthPointsReceiver's.
    void FindHealthComponent();

    SystemModules::HealthModules::ObjectHealth* GetReference() const { return reference.Get(); }
    void SetReference(SystemModules::HealthModules::ObjectHealth* value) { reference = value; }
    engine::Slider* GetSlider() const { return UI(); }

    static void RegisterType();
};

/// The image's alpha, every frame: 0 at or above startDrawPoint health, rising to 1 at the health's minimum.
class DamageScreenDrawer : public HudReadout<engine::Image> {
public:
    engine::Handle<SystemModules::HealthModules::CharacterHealth> characterHealth;
    int startDrawPoint = 25;

    void Update() override;
    /// The alpha for `health` between `minHealth` and `startDrawPoint`; 0 when the two coincide.
    static float Alpha(float health, float minHealth, float startDrawPoint);

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::UIModules
