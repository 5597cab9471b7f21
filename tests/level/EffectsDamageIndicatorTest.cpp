// The damage-direction arrows: which way the arrow points for hits from each side of the player, the ring of
// tier + 1 arrows used in turn, and each arrow's fade within 1 s.

#include "EffectsTestSupport.h"

#include "level/Effects/DamageIndicatorFade.h"
#include "level/Effects/DamageIndicatorSystem.h"

#include "foundation/GameContract/GameContract.h"
#include "gamedata/managers/PlayerDataManager.h"

#include <vector>

namespace level_test {
namespace {

using Quorvane::DamageIndicatorFade;
using Quorvane::DamageIndicatorSystem;
using VeloranFPSRuntime::GameContract::GameContracts;
using VeloranFPSRuntime::GameContract::IDamageIndicator;

class DamageIndicatorTest : public LevelEffectsTest {
protected:
    /// A ring sized for device tier `tier`, with three indicators (the most any tier uses).
    void Build(int tier) {
        Quorvane::PlayerDataManager::QualityLevel = tier;
        player = engine::GameObject::Create("Player");
        engine::Canvas* hud = MakeCanvas("Hud");
        system = hud->GetGameObject().AddComponent<DamageIndicatorSystem>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* indicator = engine::GameObject::Create("Indicator " + std::to_string(i));
            indicator->GetTransform().SetParent(&hud->GetTransform(), false);
            indicator->AddComponent<engine::RectTransform>();
            arrows.push_back(MakeImage("Arrow", indicator));
            arrows.back()->color = engine::Color(1.0f, 0.2f, 0.2f, 1.0f);
            indicator->AddComponent<DamageIndicatorFade>();
            indicator->SetActive(false);
            system->indicators.emplace_back(indicator);
            engine::GameObject* helper = engine::GameObject::Create("Helper " + std::to_string(i));
            helper->GetTransform().SetParent(&player->GetTransform(), false);
            system->directionHelper.emplace_back(&helper->GetTransform());
        }
        engine.RunFrames(1);
    }
    engine::GameObject& Indicator(int i) const {
        return arrows[static_cast<std::size_t>(i)]->GetGameObject().GetTransform().GetParent()->GetGameObject();
    }
    /// Where arrow i points on the screen: its up direction turned by its roll.
    engine::Vector2 Pointing(int i) const {
        const engine::Vector3 up =
            arrows[static_cast<std::size_t>(i)]->GetTransform().GetLocalRotation() * engine::Vector3::Up();
        return {up.x, up.y};
    }
    void Hit(const engine::Vector3& from) {
        GameContracts::DamageIndicator().ShowIndicator(player->GetTransform(), from);
    }

    engine::GameObject* player = nullptr;
    DamageIndicatorSystem* system = nullptr;
    std::vector<engine::Image*> arrows;
};

TEST_F(DamageIndicatorTest, TheArrowPointsTowardTheSideTheHitCameFromRelativeToThePlayersHeading) {
    Build(0);
    ASSERT_EQ(GameContracts::Find<IDamageIndicator>(), system);
    struct Case {
        const char* side;
        float playerYaw;
        engine::Vector3 from;
        engine::Vector2 pointing;
    };
    const Case cases[] = {
        {"ahead", 0.0f, {0.0f, 1.0f, 10.0f}, {0.0f, 1.0f}},
        {"right", 0.0f, {10.0f, 1.0f, 0.0f}, {1.0f, 0.0f}},
        {"behind", 0.0f, {0.0f, 1.0f, -10.0f}, {0.0f, -1.0f}},
        {"left", 0.0f, {-10.0f, 1.0f, 0.0f}, {-1.0f, 0.0f}},
        // Facing +x, a hit from +x is ahead and one from +z on the left.
        {"ahead when turned", 90.0f, {10.0f, 0.0f, 0.0f}, {0.0f, 1.0f}},
        {"left when turned", 90.0f, {0.0f, 0.0f, 10.0f}, {-1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        player->GetTransform().SetEulerAngles({0.0f, c.playerYaw, 0.0f});
        Hit(c.from);
        engine.RunFrames(1);
        EXPECT_TRUE(Indicator(0).GetActiveSelf());
        const engine::Vector2 p = Pointing(0);
        EXPECT_NEAR(p.x, c.pointing.x, 1e-3f);
        EXPECT_NEAR(p.y, c.pointing.y, 1e-3f);
    }
}

TEST_F(DamageIndicatorTest, AnArrowFadesWithinASecondAndASecondHitWhileShownKeepsItsFade) {
    Build(0);
    Hit({0.0f, 0.0f, 5.0f});
    engine.RunFrames(1);
    EXPECT_LT(arrows[0]->color.a, 1.0f);
    EXPECT_GT(arrows[0]->color.a, 0.95f);
    EXPECT_FLOAT_EQ(arrows[0]->color.r, 1.0f) << "only the alpha fades";
    RunFor(0.5f);
    const float halfway = arrows[0]->color.a;
    EXPECT_NEAR(halfway, 0.5f, 0.05f);

    // Tier 0 has one slot: the next hit reuses the shown arrow, which turns but does not restart its fade.
    Hit({5.0f, 0.0f, 0.0f});
    engine.RunFrames(1);
    EXPECT_LT(arrows[0]->color.a, halfway);
    EXPECT_NEAR(Pointing(0).x, 1.0f, 1e-3f);
    EXPECT_FALSE(Indicator(1).GetActiveSelf());

    RunFor(0.5f);
    EXPECT_FALSE(Indicator(0).GetActiveSelf()) << "gone a second after it was first shown";
}

TEST_F(DamageIndicatorTest, TheRingHoldsOneArrowPerTierStepUsedInTurn) {
    Build(2);
    EXPECT_EQ(system->indicatorCounts, 3);
    const engine::Vector3 sources[] = {{0, 0, 5}, {5, 0, 0}, {0, 0, -5}, {-5, 0, 0}};
    for (const engine::Vector3& from : sources)
        Hit(from);
    engine.RunFrames(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Indicator(i).GetActiveSelf()) << i;
    // The fourth hit went back to slot 0, which now points left; slots 1 and 2 keep right and behind.
    EXPECT_NEAR(Pointing(0).x, -1.0f, 1e-3f);
    EXPECT_NEAR(Pointing(1).x, 1.0f, 1e-3f);
    EXPECT_NEAR(Pointing(2).y, -1.0f, 1e-3f);
    EXPECT_EQ(system->activeindicatorCount, 1);
}

TEST_F(DamageIndicatorTest, TooFewIndicatorsForTheTierAreReportedAndHitsBeyondThemShowNothing) {
    Quorvane::PlayerDataManager::QualityLevel = 2;
    engine::GameObject* go = engine::GameObject::Create("Hud");
    auto* lonely = go->AddComponent<DamageIndicatorSystem>();
    engine.RunFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "needs 3 indicators"));
    GameContracts::DamageIndicator().ShowIndicator(go->GetTransform(), {0, 0, 1});
    engine.RunFrames(1);
    EXPECT_EQ(lonely->activeindicatorCount, 1);
}

} // namespace
} // namespace level_test
