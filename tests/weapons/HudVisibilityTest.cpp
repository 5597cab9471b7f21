// The toolkit's HUD behind a level's screens: the immediate crosshair (drawn by the GUI pass, over every canvas) and
// the HUD canvases are drawn only while the level is played and no kill camera's shot runs, and always while neither
// a level flow nor a kill camera is registered.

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
using VeloranFPSRuntime::GameContract::GameContracts;
using VeloranFPSRuntime::GameContract::GameState;
using VeloranFPSRuntime::GameContract::IGameFlow;
using VeloranFPSRuntime::GameContract::IKillCamera;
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

TEST_F(HudVisibilityTest, WhileTheKillCamerasShotRunsTheyAreHiddenAndTheyReturnWhenItEnds) {
    RecordingGame game;
    MakeHud();
    const struct {
        const char* name;
        bool flow;       ///< a level flow is registered (playing)
        bool killCamera; ///< a kill camera is registered
        bool shot;       ///< its shot runs
        bool drawn;
    } cases[] = {
        {"played, no shot", true, true, false, true},
        {"played, the shot runs", true, true, true, false},
        {"played, the shot ended", true, true, false, true},
        {"a kill camera without a level flow, its shot runs", false, true, true, false},
        {"a kill camera without a level flow, no shot", false, true, false, true},
        {"neither registered, a stale shot flag", false, false, true, true},
        {"the flow back, the kill camera gone", true, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameContracts::Unregister<IGameFlow>(game);
        GameContracts::Unregister<IKillCamera>(game);
        if (c.flow) GameContracts::Register<IGameFlow>(game);
        if (c.killCamera) GameContracts::Register<IKillCamera>(game);
        game.shotRunning = c.shot;
        engine.RunFrames(1);
        EXPECT_EQ(GameContracts::IsHudShown(), c.drawn);
        EXPECT_EQ(CanvasDrawn(), c.drawn);
        EXPECT_EQ(CrosshairDrawn(), c.drawn);
    }
    // A screen over the level hides them whether a shot runs or not.
    GameContracts::Register<IKillCamera>(game);
    game.state = GameState::Complete;
    game.shotRunning = false;
    engine.RunFrames(1);
    EXPECT_FALSE(CanvasDrawn());
    EXPECT_FALSE(CrosshairDrawn());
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
