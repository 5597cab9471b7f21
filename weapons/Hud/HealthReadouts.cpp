/*
 * The readouts here carry a health component's values into a text, a slider or the alpha of an
 * image. The damage screen does so among the frame's updates, the other two after them, so damage
 * dealt during the updates still reaches those in the same frame. A readout whose health or UI
 * component is missing leaves the screen as it was. FindHealthComponent searches only while the
 * reference is empty and keeps one already set.
 */
#include "weapons/Hud/HealthReadouts.h"

#include "platform/core/NumberText.h"
#include "platform/core/Reflection.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

#include <algorithm>

namespace VeloranFPSRuntime::UIModules {

using SystemModules::HealthModules::ObjectHealth;

ObjectHealth* FindHealthNear(const engine::Component& component) {
    if (auto* above = component.GetComponentInParent<ObjectHealth>(true)) return above;
    return component.GetComponentInChildren<ObjectHealth>(true);
}

void HealthPointsReceiver::LateUpdate() {
    const ObjectHealth* health = reference.Get();
    engine::Text* text = UI();
    // lastHealth starts as not a number, which equals nothing, so the first call with both
    // components present writes even a health of 0.
    if (!health || !text || health->health == lastHealth) return;
    // With maxHealth 200 and health 50, Present gives 100 / 200 * 50 = 25; the test for 0 avoids a
    // division by zero.
    const float shown = display == DisplayType::Present
                            ? (health->maxHealth != 0.0f ? 100.0f / health->maxHealth * health->health : 0.0f)
                            : health->health;
    text->SetText(engine::NumberText::Shortest(shown));
    lastHealth = health->health;
}

void HealthPointsReceiver::FindHealthComponent() {
    if (!reference) reference = FindHealthNear(*this);
}

void HealthSlider::LateUpdate() {
    const ObjectHealth* health = reference.Get();
    if (engine::Slider* slider = UI(); health && slider)
        slider->SetValue(HudFraction(health->health, health->maxHealth));
}

void HealthSlider::FindHealthComponent() {
    if (!reference) reference = FindHealthNear(*this);
}

float DamageScreenDrawer::Alpha(float health, float minHealth, float startDrawPoint) {
    const float range = minHealth - startDrawPoint;
    if (range == 0.0f) return 0.0f;
    // Both differences are negative below the threshold, so their quotient is positive: with
    // minHealth 0 and a start of 25, health 10 gives -15 / -25 = 0.6. Health 40 gives -0.6, which
    // the clamp turns into 0.
    return std::clamp((health - startDrawPoint) / range, 0.0f, 1.0f);
}

void DamageScreenDrawer::Update() {
    const auto* health = characterHealth.Get();
    engine::Image* image = UI();
    if (!health || !image) return;
    image->color.a = Alpha(health->health, health->minHealth, static_cast<float>(startDrawPoint));
}

void HealthPointsReceiver::RegisterType() {
    TESS_REGISTER_ENUM(HealthPointsReceiver::DisplayType, Points, Present);
    auto t = TESS_REGISTER_TYPE(HealthPointsReceiver, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, reference);
    TESS_FIELD(t, display);
    TESS_METHOD(t, FindHealthComponent);
}

void HealthSlider::RegisterType() {
    auto t = TESS_REGISTER_TYPE(HealthSlider, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, reference);
    TESS_METHOD(t, FindHealthComponent);
}

void DamageScreenDrawer::RegisterType() {
    auto t = TESS_REGISTER_TYPE(DamageScreenDrawer, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, characterHealth);
    TESS_FIELD(t, startDrawPoint);
}

} // namespace VeloranFPSRuntime::UIModules
