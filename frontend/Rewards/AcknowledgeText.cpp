/*
 * Puts a given text into a label and registers that label holder, the pop-up entry record and the
 * asset listing such entries with the type registry; no method here reads the entries.
 */
#include "frontend/Rewards/AcknowledgeText.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void AcknowledgeText::ShowText(const std::string& text) {
    if (engine::Text* t = RewardText.Get()) t->SetText(text);
}

void AcknowledgeText::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AcknowledgeText, engine::Behaviour, Quorvane);
    TESS_FIELD(t, RewardText);
    // Registered so that ShowText can be called by name as well as from code.
    TESS_METHOD(t, ShowText);
}

void AcknwledegementEntry::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AcknwledegementEntry, engine::NoBase, Quorvane);
    TESS_FIELD(t, acknowledegementDescriptionText);
    TESS_FIELD(t, acknowledegementRewardText);
    TESS_FIELD(t, acknowledegementSprite);
}

void AcknwledegementModule::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AcknwledegementModule, engine::DataAsset, Quorvane);
    TESS_FIELD(t, entries);
}

} // namespace Quorvane
