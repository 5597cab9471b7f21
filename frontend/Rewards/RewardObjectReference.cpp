/*
 * Fills one day's view: copies the record's texts into its labels and switches which child of the
 * button is visible. The stored child index links one switch to the next, since it tells which
 * look to hide.
 */
#include "frontend/Rewards/RewardObjectReference.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/HandleSetters.h"

namespace Quorvane::DailyLoginReward {
namespace {

void ShowChild(const engine::Handle<engine::Button>& button, std::int32_t index, bool shown) {
    engine::Button* b = button.Get();
    // A negative index must stop here, because the cast to an unsigned size below would turn it
    // into a huge one.
    if (!b || index < 0) return;
    if (engine::Transform* child = b->GetGameObject().GetTransform().GetChild(static_cast<std::size_t>(index)))
        child->GetGameObject().SetActive(shown);
}

} // namespace

void RewardObjectReference::SetRewardData(const RewardObject& reward) {
    SetText(RewardText, reward.Reward);
    SetText(ObjectNameText, reward.Name);
    SetText(RewardObjectTitle, reward.RewardTitle);
}

void RewardObjectReference::ShowButtonChild(std::int32_t child) {
    // Hiding comes before showing, so asking for the child already shown leaves it visible.
    ShowChild(RewardButton, CurrentButtonChild, false);
    ShowChild(RewardButton, child, true);
    CurrentButtonChild = child;
    // The lock is only ever hidden here; going back to child 0 does not bring it back.
    if (child > 0)
        if (engine::GameObject* lock = LockObject.Get()) lock->SetActive(false);
}

void RewardObjectReference::RegisterType() {
    auto t = TESS_REGISTER_TYPE(RewardObjectReference, engine::Behaviour, Quorvane::DailyLoginReward);
    TESS_FIELD(t, LockObject);
    TESS_FIELD(t, RewardObjectTitle);
    TESS_FIELD(t, RewardText);
    TESS_FIELD(t, ObjectNameText);
    TESS_FIELD(t, RewardButton);
    TESS_FIELD(t, CurrentButtonChild);
    TESS_FIELD(t, RewardImage);
    TESS_METHOD(t, ShowButtonChild);
}

} // namespace Quorvane::DailyLoginReward
