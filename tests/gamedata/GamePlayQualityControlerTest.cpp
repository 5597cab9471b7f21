// Thinning of the gameplay scene per device tier.

#include "GameDataFixture.h"

#include "gamedata/quality/GamePlayQualityControler.h"

#include <vector>

namespace Quorvane::test {
namespace {

using GamePlayQualityControlerTest = GameDataTest;

TEST_F(GamePlayQualityControlerTest, EachTierRemovesOnlyItsOwnList) {
    struct Case {
        std::int32_t tier;
        bool lowStays, mediumStays;
    };
    // Tier 0 removes the low list, tier 1 the medium list and tier 2 neither, so the lists do not
    // add up from tier to tier.
    for (const Case& c : std::vector<Case>{{0, false, true}, {1, true, false}, {2, true, true}}) {
        PlayerDataManager::QualityLevel = c.tier;
        engine::GameObject* low = engine::GameObject::Create("Foliage");
        engine::GameObject* medium = engine::GameObject::Create("Puddles");
        auto* controler = engine::GameObject::Create("Quality")->AddComponent<GamePlayQualityControler>();
        // The lists are filled after the component was added to an active object, so the removal
        // has to wait for the frame below. The leading null must be skipped for the real object to
        // be reached.
        controler->lowEndGameObjectsToBeDisabled = {nullptr, low};
        controler->mediumEndGameObjectsToBeDisabled = {nullptr, medium};
        engine.RunFrames(1);
        EXPECT_EQ(low->GetActiveSelf(), c.lowStays) << "tier " << c.tier;
        EXPECT_EQ(medium->GetActiveSelf(), c.mediumStays) << "tier " << c.tier;
    }
}

} // namespace
} // namespace Quorvane::test
