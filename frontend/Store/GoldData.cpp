/*
 * Polls the player's gold every frame and rewrites the label only on a change, which avoids
 * building a string each time. The two button methods go straight to PlayerDataManager, so gold
 * added there appears at the next Update.
 */
#include "frontend/Store/GoldData.h"

#include "gamedata/managers/PlayerDataManager.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

#include <string>

using Quorvane::PlayerDataManager;

void GoldData::Update() {
    const std::int32_t gold = PlayerDataManager::GetGoldPoints();
    // tempGold starts at -1, so even a total of 0 counts as a change and is shown on the first
    // Update.
    if (gold == tempGold) return;
    tempGold = gold;
    if (engine::Text* text = goldText.Get()) text->SetText(std::to_string(gold));
}

void GoldData::GetGoldPoints() {
    engine::Log::Message("Gold: {0}", PlayerDataManager::GetGoldPoints());
}

// The argument is ignored: passing 50 still adds 200.
void GoldData::SetGoldPoints(std::int32_t /*Gold*/) {
    PlayerDataManager::AddGoldPoints(kTestGold);
    engine::Log::Message("Gold: {0}", PlayerDataManager::GetGoldPoints());
}

void GoldData::RegisterType() {
    auto t = engine::TypeRegistry::Register<GoldData, engine::Behaviour>(engine::detail::RegisteredName("GoldData"),
                                                                         "GoldData");
    TESS_FIELD(t, goldText);
    TESS_METHOD(t, GetGoldPoints);
    TESS_METHOD(t, SetGoldPoints);
}
