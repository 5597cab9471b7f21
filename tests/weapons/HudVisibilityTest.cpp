// The toolkit's HUD behind a level's screens: the immediate crosshair (drawn by the GUI pass, over every canvas) and
// the HUD canvases are drawn only while the level is played, and always while no level flow is registered.

#include "HudTestSupport.h"

#include "weapons/Crosshair/Immediate/Crosshair.h"
#include "weapons/Hud/HudCanvasVisibility.h"

#include "foundation/GameContract/RecordingGame.h"

#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/model/UITraversal.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace weapons_test {
namespace {

namespace Immediate = VeloranFPSRuntime::UIModules::IMGUI::Crosshair;
using VeloranFPSRuntime::GameContract::GameState;
using VeloranFPSRuntime::GameContract::RecordingGame;
using VeloranFPSRuntime::UIModules::HudCanvasVisibility;

class HudVisibilityTest : public HudTest {
protected:
    /// The player's HUD: a canvas with the rule, the immediate crosshair under it.
    void MakeHud() {
        hud = UnderPlayer("HUD");
        hud->AddComponent<engine::RectTransform>();
        canvas = hud->AddComponent<engine::Canvas>();
        rule = hud->AddComponent<HudCanvasVisibility>();
        engine::GameObject* mark = engine::GameObject::Create("Crosshair");
        mark->AddComponent<engine::RectTransform>();
        mark->GetTransform().SetParent(&hud->GetTransform());
        crosshair = mark->AddComponent<Immediate::Crosshair>();
        crosshair->crosshairPreset = std::make_unique<Immediate::GunCrosshairPreset>();
        hud->SetActive(true);
    }
    bool CanvasDrawn() const {
        const auto roots = engine::UITraversal::RootCanvases(engine);
        return std::find(roots.begin(), roots.end(), canvas) != roots.end();
    }
    bool CrosshairDrawn() { return !LastGui().quads.empty(); }

    engine::GameObject* hud = nullptr;
    engine::Canvas* canvas = nullptr;
    HudCanvasVisibility* rule = nullptr;
    Immediate::Crosshair* crosshair = nullptr;
};

TEST_F(HudVisibilityTest, WithoutALevelFlowTheyAreAlwaysDrawnAndAgainOnceTheFlowLeaves) {
    MakeHud();
    engine.RunFrames(2);
    EXPECT_TRUE(CanvasDrawn());
    EXPECT_TRUE(CrosshairDrawn());
    std::optional<RecordingGame> game(std::in_place);
    game->state = GameState::Complete;
    engine.RunFrames(1);
    EXPECT_FALSE(CanvasDrawn());
    EXPECT_FALSE(CrosshairDrawn());
    game.reset(); // the level's flow unregisters as its scene unloads
    engine.RunFrames(1);
    EXPECT_TRUE(CanvasDrawn());
    EXPECT_TRUE(CrosshairDrawn());
}

TEST_F(HudVisibilityTest, InALevelTheyAreDrawnOnlyWhileItIsPlayed) {
    RecordingGame game;
    MakeHud();
    const struct {
        GameState state;
        bool drawn;
    } cases[] = {
        {GameState::GamePlay, true},   {GameState::Pause, false},    {GameState::GamePlay, true},
        {GameState::Objective, false}, {GameState::Fail, false},     {GameState::Revive, false},
        {GameState::GamePlay, true},   {GameState::Complete, false}, {GameState::Loading, false},
        {GameState::None, false},
    };
    for (const auto& c : cases) {
        game.state = c.state;
        engine.RunFrames(1);
        EXPECT_EQ(CanvasDrawn(), c.drawn) << static_cast<int>(c.state);
        EXPECT_EQ(CrosshairDrawn(), c.drawn) << static_cast<int>(c.state);
    }
    // Hidden, the crosshair still follows the controller: the spread it shows on resume is the current one.
    game.state = GameState::Pause;
    controller->state = ControllerState::Sprinting;
    engine.RunFrames(60);
    EXPECT_GT(crosshair->spread, 110.0f);
}

TEST_F(HudVisibilityTest, AHudMadeBehindAScreenNeverShowsAndASwitchedOffRuleHidesNothing) {
    RecordingGame game;
    game.state = GameState::Pause;
    MakeHud();
    EXPECT_FALSE(canvas->GetEnabled()); // before any frame is drawn
    rule->SetEnabled(false);
    EXPECT_TRUE(canvas->GetEnabled());
    engine.RunFrames(1);
    EXPECT_TRUE(CanvasDrawn());
}

} // namespace
} // namespace weapons_test
