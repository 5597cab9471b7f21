/*
 * Ties a button to one guidance step: a short while after Start it pulls the shared arrow onto
 * itself, and a click hides the arrow and advances the guide. Both look up the running guide anew
 * and do nothing for a step already done.
 */
#include "frontend/Menu/OnBoardingButton.h"

#include "frontend/Menu/OnBoardingManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/canvas/RectTransform.h"

namespace Quorvane {

void OnBoardingButton::Start() {
    // The method is found by its registered name, so this string and the registration below must
    // change together.
    Invoke("SetArrow", 0.1f);
}

void OnBoardingButton::SetArrow() {
    OnBoardingManager* guide = OnBoardingManager::Running();
    if (!guide) {
        engine::Object::Destroy(this);
        return;
    }
    if (guide->Steps()->IsStepDone(onBoardingID)) return;
    engine::Transform* arrow = guide->arrow.Get();
    if (!arrow) return;
    arrow->SetParent(nullptr);
    arrow->SetParent(&GetTransform());
    // Position and scale are relative to the parent, so they are set after the arrow has moved
    // here.
    if (auto* rect = arrow->GetGameObject().GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({XOffset, YOffset});
    arrow->SetLocalScale(engine::Vector3::One());
    arrow->GetGameObject().SetActive(true);
}

void OnBoardingButton::ShiftOnBoarding() {
    OnBoardingManager* guide = OnBoardingManager::Running();
    if (!guide || guide->Steps()->IsStepDone(onBoardingID)) return;
    guide->OnBoardingAnimationActivation(false);
    guide->SetOnBoardingProgress(lastObject);
}

void OnBoardingButton::RegisterType() {
    auto t = TESS_REGISTER_TYPE(OnBoardingButton, engine::Behaviour, Quorvane);
    TESS_FIELD(t, onBoardingID);
    TESS_FIELD(t, XOffset);
    TESS_FIELD(t, YOffset);
    TESS_FIELD(t, lastObject);
    TESS_METHOD(t, SetArrow);
    TESS_METHOD(t, ShiftOnBoarding);
}

} // namespace Quorvane
