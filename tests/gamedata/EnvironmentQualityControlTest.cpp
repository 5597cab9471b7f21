// Material upgrades of the environment on medium and high devices.

#include "GameDataFixture.h"

#include "gamedata/quality/EnvironmentQualityControl.h"

#include "platform/render/mesh/MeshRenderer.h"

#include <memory>
#include <vector>

namespace Quorvane::test {
namespace {

// Builds environments that stay asleep until a test activates them, and renderers that start on
// the authored material. Activation is the moment under test: it makes the control apply its swaps
// according to the device tier. The checks compare material pointers, so they prove which shared
// material a renderer holds, not merely one that looks equal.
class EnvironmentQualityControlTest : public GameDataTest {
protected:
    /// An inactive environment, so that the swaps are set before it wakes, as a scene file does.
    EnvironmentQualityControl* MakeEnvironment(std::vector<MaterialRef> swaps) {
        engine::GameObject* go = engine::GameObject::Create("Environment");
        go->SetActive(false);
        auto* control = go->AddComponent<EnvironmentQualityControl>();
        control->LowQualityMaterials = std::move(swaps);
        return control;
    }
    engine::MeshRenderer* MakeRenderer(const std::shared_ptr<engine::Material>& authored) {
        auto* renderer = engine::GameObject::Create("Wall")->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(authored);
        return renderer;
    }

    std::shared_ptr<engine::Material> authored = std::make_shared<engine::Material>("Unlit");
    std::shared_ptr<engine::Material> high = std::make_shared<engine::Material>("Standard");
};

TEST_F(EnvironmentQualityControlTest, AboveTierZeroEveryListedRendererGetsTheHighQualityMaterial) {
    // Renderers are made anew for each tier, because a swap changes the renderer itself and would
    // carry over into the next pass.
    for (const std::int32_t tier : {0, 1, 2}) {
        PlayerDataManager::QualityLevel = tier;
        engine::MeshRenderer* wall = MakeRenderer(authored);
        engine::MeshRenderer* floor = MakeRenderer(authored);
        engine::MeshRenderer* unlisted = MakeRenderer(authored);
        auto* gone = MakeRenderer(authored);
        MaterialRef walls{"Walls", authored, high, {wall, gone}};
        // The null entry comes first, so a loop that stopped there would leave the floor on its
        // authored material.
        MaterialRef floors{"Floors", authored, high, {nullptr, floor}};
        EnvironmentQualityControl* control = MakeEnvironment({walls, floors});
        // The destruction takes effect during the next frame. Running it while the control is
        // still asleep leaves the "Walls" list with a reference to a renderer that no longer
        // exists when the swap runs.
        engine::Object::Destroy(&gone->GetGameObject());
        engine.RunFrames(1);
        log.Clear();
        // The swap happens inside this call; no frame runs before the checks.
        control->GetGameObject().SetActive(true);

        const auto expected = tier > 0 ? high : authored;
        EXPECT_EQ(wall->GetSharedMaterial(), expected) << "tier " << tier;
        EXPECT_EQ(floor->GetSharedMaterial(), expected) << "tier " << tier;
        EXPECT_EQ(unlisted->GetSharedMaterial(), authored) << "tier " << tier;
        // The tier number is the only plain log line the activation writes, for example "2".
        EXPECT_EQ(log.Messages(engine::LogType::Log), std::vector<std::string>{std::to_string(tier)});
    }
}

TEST_F(EnvironmentQualityControlTest, ASwapWithoutAHighQualityMaterialKeepsTheAuthoredOne) {
    PlayerDataManager::QualityLevel = 2;
    engine::MeshRenderer* wall = MakeRenderer(authored);
    // Tier 2 would normally swap. Without a replacement the wall must keep its material rather
    // than receive null, and the warning names the entry to correct.
    MakeEnvironment({MaterialRef{"Bricks", authored, nullptr, {wall}}})->GetGameObject().SetActive(true);
    EXPECT_EQ(wall->GetSharedMaterial(), authored);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "MaterialRef 'Bricks': HighQualityMaterial is not set"));
}

} // namespace
} // namespace Quorvane::test
