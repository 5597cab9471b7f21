/*
 * Replace follows a one-way link: with no next button it just hides its own object, and two
 * switchers linked to each other alternate.
 */
#include "level/Indicators/WeaponButtonSwitcher.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void WeaponButtonSwitcher::Replace() {
    GetGameObject().SetActive(false);
    if (engine::GameObject* next = nextWeaponButton.Get()) next->SetActive(true);
}

void WeaponButtonSwitcher::RegisterType() {
    auto t = TESS_REGISTER_TYPE(WeaponButtonSwitcher, engine::Behaviour, Quorvane);
    TESS_FIELD(t, nextWeaponButton);
    TESS_METHOD(t, Replace);
}

} // namespace Quorvane
