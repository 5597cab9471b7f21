// The fixture course played the way `tessaryn --script` plays it: the shipped player prefab in the course scene
// (floor, steps, platform, ramp, ladder), driven by the scripted keyboard file; the run reaches each part of the
// course in the state it should.

#include "PlayerTestSupport.h"

#include "player/Controller/PlayerSpawner.h"
#include "player/Locomotion/LadderClimbSystem.h"

#include "platform/input/ScriptedInput.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/SceneFileSource.h"

#include <algorithm>
#include <memory>

namespace player_test {
namespace {

class PlayerCourseTest : public engine::test::EngineTest {
protected:
    PlayerCourseTest() {
        VeloranFPSRuntime::RegisterPlayerTypes();
        // As the executable: the assets folder's input actions are what the scene's receiver names.
        engine.GetService<engine::InputSystem>().LoadAsset(engine::test::SourceDir() /
                                                           "assets/input/Player.inputactions.json");
    }

    std::shared_ptr<engine::AssetDatabase> assets =
        std::make_shared<engine::AssetDatabase>(engine::test::SourceDir() / "assets");
};

TEST_F(PlayerCourseTest, TheScriptedRunWalksSprintsCrouchesJumpsAndClimbsTheLadder) {
    auto source = std::make_shared<engine::SceneFileSource>(
        engine::test::SourceDir() / "assets/scenes/PlayerFixture.scene.json", assets);
    engine.GetSceneManager().AddScene("PlayerFixture", source);
    ASSERT_TRUE(engine.GetSceneManager().LoadSceneNow("PlayerFixture"));
    ASSERT_EQ(log.Count(), 0u) << log.Entries()[0].message;
    std::string error;
    ASSERT_TRUE(engine::LoadInputScript(
        engine, engine::test::SourceDir() / "tests/player/fixtures/PlayerCourse.script.json", error))
        << error;
    auto spawners = GameObject::FindObjectsOfType<PlayerSpawner>();
    ASSERT_EQ(spawners.size(), 1u);
    GameObject* body = spawners[0]->GetSpawned();
    ASSERT_NE(body, nullptr);
    auto* player = body->GetComponent<FPCharacterController>();
    auto* ladder = body->GetComponent<LadderClimbSystem>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(ladder, nullptr);

    const auto at = [&](int frame) {
        engine.RunFrames(frame - static_cast<int>(engine.GetTime().frameCount));
        const Vector3 q = body->GetTransform().GetPosition();
        return q;
    };
    // Walking up the steps onto the platform.
    Vector3 p = at(85);
    EXPECT_TRUE(player->CompareState(ControllerState::Running));
    EXPECT_NEAR(p.y, 0.4f, 0.05f);
    EXPECT_GT(p.z, 6.0f);
    // Sprinting down the ramp.
    p = at(125);
    EXPECT_TRUE(player->HasState(ControllerState::Sprinting));
    EXPECT_FLOAT_EQ(player->GetSpeed(), 8.5f);
    // Crouched on the floor beyond it.
    p = at(185);
    EXPECT_TRUE(player->HasState(ControllerState::Crouched));
    EXPECT_FLOAT_EQ(player->GetSpeed(), 3.25f);
    EXPECT_GT(p.z, 16.0f);
    EXPECT_NEAR(p.y, 0.0f, 0.05f);
    // The jump.
    float highest = 0.0f;
    bool inAir = false;
    for (int f = 186; f < 260; ++f) {
        at(f);
        highest = std::max(highest, body->GetTransform().GetPosition().y);
        inAir = inAir || player->CompareState(ControllerState::InAir);
    }
    EXPECT_TRUE(inAir);
    EXPECT_GT(highest, 1.0f);
    // On to the ladder and up it.
    bool climbed = false;
    float top = 0.0f;
    for (int f = 260; f < 900 && !(climbed && !ladder->IsClimbing()); ++f) {
        at(f);
        climbed = climbed || ladder->IsClimbing();
        if (ladder->IsClimbing()) top = std::max(top, body->GetTransform().GetPosition().y);
    }
    EXPECT_TRUE(climbed);
    EXPECT_FALSE(ladder->IsClimbing());
    EXPECT_GT(top, 2.4f);
    EXPECT_NEAR(body->GetTransform().GetPosition().z, 39.5f, 0.5f);
    // The script ends the run.
    at(1001);
    EXPECT_TRUE(engine.IsQuitting() || engine.IsQuitRequested());
    EXPECT_EQ(log.Count(), 0u);
}

} // namespace
} // namespace player_test
