// The statistics overlay, driven through the console's STATS command as a user drives it: its parts start hidden,
// the counters read a steady frame rate and are rewritten only when due, the panels read the controllers they are
// given, and what it draws sits where the reference layout puts it on screens of several sizes.

#include "ConsoleFixture.h"

#include "devtools/CommandLine/GameStatsAnalyst.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <cmath>
#include <set>

namespace devtools_test {
namespace {

using VeloranFPSRuntime::CoreModules::GameStatsAnalyst;
using VeloranFPSRuntime::CoreModules::CommandLine::IStatsOverlay;
namespace Contract = VeloranFPSRuntime::GameContract;

// The panel reads its controller through IControllerReadout, so a behaviour that returns fixed
// values is enough to fill it. The readout is public so that a test can change what the next frame
// shows.
class FakeController : public engine::Behaviour, public Contract::IControllerReadout {
public:
    Contract::ControllerReadout readout{.speed = 3.5f,
                                        .input = engine::Vector2(0.0f, 1.0f),
                                        .velocity = engine::Vector3(0.0f, 0.0f, 3.5f),
                                        .state = "Walking",
                                        .grounded = true,
                                        .moving = true,
                                        .crouched = false};
    Contract::ControllerReadout GetControllerReadout() const override { return readout; }
};

class FakeEnemy : public engine::Behaviour, public Contract::IEnemyControllerReadout {
public:
    // No speed is set here: the panel works it out as the length of the velocity. The length of
    // (3, 0, 4) is the whole number 5, which keeps the expected text short.
    Contract::EnemyControllerReadout readout{.velocity = engine::Vector3(3.0f, 0.0f, 4.0f), .behaviour = "Patrol"};
    Contract::EnemyControllerReadout GetEnemyControllerReadout() const override { return readout; }
};

class GameStatsAnalystTest : public ConsoleFixture {
protected:
    // The receiver is there before the console, which switches its input actions off when it
    // opens. InstallProvider makes the overlay reachable through IStatsOverlay::Find().
    GameStatsAnalystTest() {
        AddReceiver();
        console = &AddConsole();
        GameStatsAnalyst::InstallProvider();
    }
    /// Runs one console line; returns the errors it left.
    std::vector<std::string> Stats(const std::string& line) {
        // Entries from this index on belong to the line about to run. That holds while the log is
        // below its limit, since a full log drops old entries and keeps its size.
        const std::size_t before = Logs().size();
        Run(*console, line);
        std::vector<std::string> errors;
        for (const auto& item : LogsFrom(before))
            if (item.type == LogType::Error) errors.push_back(item.message);
        return errors;
    }
    GameStatsAnalyst& Overlay() { return *GameStatsAnalyst::GetRuntimeInstance(); }
    /// The text drawn in the window whose title starts with `title`, or "" when none is drawn.
    std::string Drawn(const std::string& title) const {
        // Titles are matched from their beginning, so "Controller##" does not find the window of
        // "AI Controller##". The first match in drawing order is returned, so a title has to be
        // long enough to mean one window.
        for (const auto& text : LastFrame().texts)
            if (text.window.rfind(title, 0) == 0) return text.text;
        return "";
    }
    // A null result means that nothing was drawn, which Drawn cannot tell from an empty text.
    // Tests for hidden parts therefore use this one.
    const engine::GuiTextRecord* DrawnRecord(const std::string& title) const {
        for (const auto& text : LastFrame().texts)
            if (text.window.rfind(title, 0) == 0) return &text;
        return nullptr;
    }

    Console* console = nullptr;
};

TEST_F(GameStatsAnalystTest, MadeOnDemandWithItsObjectTreeAndEveryPartHidden) {
    // Nothing has made an overlay yet, so Find has to do it, and GetRuntimeInstance then has to
    // hand out the same one instead of a second.
    EXPECT_NE(IStatsOverlay::Find(), nullptr);
    GameStatsAnalyst& overlay = Overlay();
    EXPECT_EQ(IStatsOverlay::Find(), &overlay);
    const engine::Transform& root = overlay.GetTransform();
    ASSERT_EQ(root.GetChildCount(), 1u);
    const engine::Transform* tree = root.GetChild(0);
    EXPECT_EQ(tree->GetGameObject().GetName(), "Game Stats analysts");
    EXPECT_EQ(overlay.fpsCounter.Get()->GetGameObject().GetName(), "FPS");
    EXPECT_EQ(overlay.fpsCounter.Get()->GetParent()->GetGameObject().GetName(), "System Stats");
    EXPECT_EQ(overlay.gpuTimeCounter.Get()->GetGameObject().GetName(), "GPU Time");
    EXPECT_EQ(overlay.controllerStats.Get()->GetParent()->GetGameObject().GetName(), "Grid Stats");
    EXPECT_EQ(overlay.aiControllerStats.Get()->GetGameObject().GetName(), "AI Controller");

    EXPECT_FALSE(overlay.IsFPSShown());
    EXPECT_FALSE(overlay.IsGPUTimeShown());
    EXPECT_FALSE(overlay.IsControllerStatsShown());
    EXPECT_FALSE(overlay.IsAIControllerStatsShown());
    engine.Frame();
    EXPECT_EQ(DrawnRecord("FPS##"), nullptr);
    EXPECT_EQ(DrawnRecord("Controller##"), nullptr);
}

TEST_F(GameStatsAnalystTest, AtASteadySixtyFramesTheCountersReadSixtyAndAboutSixteenPointSixSevenMs) {
    EXPECT_TRUE(Stats("STATS fps gpu_time").empty());
    // The smoothed time climbs from 0 towards 1/60 s. The rate is truncated, so it reads 60 as
    // soon as the time passes 1/61 s, about 16.39 ms. The frame time is rounded to two decimals
    // and needs at least 16.665 ms to read 16.67, so it settles later.
    engine.RunFrames(200); // the smoothed frame time settles
    EXPECT_EQ(Overlay().fpsText, "60");
    EXPECT_EQ(Overlay().gpuTimeText, "16.67ms");
    EXPECT_NEAR(Overlay().GetDelta(), 1.0f / 60.0f, 1e-5f);
    EXPECT_EQ(Drawn("FPS##stats_label"), "FPS:");
    EXPECT_EQ(Drawn("FPS##stats_count"), "60");
    EXPECT_EQ(Drawn("GPU Time##stats_label"), "GPU Time:");
    EXPECT_EQ(Drawn("GPU Time##stats_ms"), "16.67ms");
    // White on black.
    EXPECT_EQ(DrawnRecord("FPS##stats_count")->color, engine::Color::White());
    EXPECT_EQ(DrawnRecord("FPS##stats_count")->background, engine::Color::Black());

    // Hidden again: no longer drawn, and its text no longer rewritten.
    EXPECT_TRUE(Stats("STATS -fps").empty());
    engine.Frame();
    EXPECT_EQ(DrawnRecord("FPS##"), nullptr);
    EXPECT_EQ(Drawn("GPU Time##stats_ms"), "16.67ms");
}

TEST_F(GameStatsAnalystTest, TheCountersAreRewrittenOnlyEveryRefreshTime) {
    // From a smoothed time of 0 the frame-time text changes at every rewrite for a long while, so the number of
    // distinct texts counts the rewrites.
    EXPECT_TRUE(Stats("STATS gpu_time system_refresh(0,5)").empty());
    // The argument was written with a decimal comma, and "0,5" has to be read as half a second.
    EXPECT_FLOAT_EQ(Overlay().refreshTime, 0.5f);
    std::set<std::string> texts;
    // 120 frames of 1/60 s are 2 s, which at 0.5 s apart gives 4 rewrites. One text more is
    // allowed, because the one in place before the first rewrite can be counted too.
    for (int frame = 0; frame < 120; ++frame) { // 2 s
        engine.Frame();
        texts.insert(Overlay().gpuTimeText);
    }
    EXPECT_GE(texts.size(), 4u);
    EXPECT_LE(texts.size(), 5u);
}

TEST_F(GameStatsAnalystTest, TheControllerPanelShowsOnlyWithAControllerInTheScene) {
    // No player controller: the panel stays hidden.
    EXPECT_TRUE(Stats("STATS controller").empty());
    // A missing player controller is passed over without an error, unlike an enemy asked for by
    // name in the next test.
    EXPECT_FALSE(Overlay().IsControllerStatsShown());

    engine::GameObject::Create("Player")->AddComponent<FakeController>();
    EXPECT_TRUE(Stats("STATS controller").empty());
    EXPECT_TRUE(Overlay().IsControllerStatsShown());
    engine.Frame();
    EXPECT_EQ(Overlay().controllerProperties, "Speed\nInput\nVelocity\nState\nIsGrounded\nIsMoving\nIsCrouched");
    // Names and values are two separate texts drawn as columns, so both need the same number of
    // lines in the same order, seven here. Parts of a vector have two decimals, while a speed is
    // written without trailing zeros.
    EXPECT_EQ(Overlay().controllerValues, ":3.5\n:(0.00, 1.00)\n:(0.00, 0.00, 3.50)\n:Walking\n:true\n:true\n:false");
    EXPECT_EQ(Drawn("Controller##stats##properties"), Overlay().controllerProperties);
    EXPECT_EQ(Drawn("Controller##stats##values"), Overlay().controllerValues);

    EXPECT_TRUE(Stats("STATS -controller").empty());
    EXPECT_FALSE(Overlay().IsControllerStatsShown());
    engine.Frame();
    EXPECT_EQ(DrawnRecord("Controller##stats##values"), nullptr);
}

TEST_F(GameStatsAnalystTest, TheEnemyPanelShowsTheNamedEnemyAndHidesForOneWithoutAController) {
    FakeEnemy* enemy = engine::GameObject::Create("Grunt")->AddComponent<FakeEnemy>();
    engine::GameObject::Create("Crate");
    EXPECT_TRUE(Stats("STATS AI(Grunt)").empty());
    EXPECT_TRUE(Overlay().IsAIControllerStatsShown());
    engine.Frame();
    EXPECT_EQ(Overlay().aiControllerProperties, "Speed\nVelocity\nBehaviour");
    EXPECT_EQ(Overlay().aiControllerValues, ":5\n:(3.00, 0.00, 4.00)\n:Patrol");
    enemy->readout.behaviour = "Follow";
    engine.Frame(); // the panel follows every frame
    EXPECT_EQ(Drawn("AI Controller##stats##values"), ":5\n:(3.00, 0.00, 4.00)\n:Follow");

    // Grunt's panel is still up at this point. Naming an object that exists but has no enemy
    // controller gives an error and also hides the panel, so Grunt's numbers do not stay on as the
    // answer to a request for Crate.
    EXPECT_EQ(Stats("STATS AI(Crate)"),
              std::vector<std::string>{"Error: AI controller with target name Crate not found!"});
    EXPECT_FALSE(Overlay().IsAIControllerStatsShown());

    // A shown enemy that is destroyed takes its panel with it, rather than leaving its last numbers up.
    EXPECT_TRUE(Stats("STATS AI(Grunt)").empty());
    // No command follows the destruction, so the overlay has to notice it by itself. The enemy
    // pointer must not be used after this line.
    engine::Object::Destroy(&enemy->GetGameObject());
    engine.RunFrames(2);
    EXPECT_FALSE(Overlay().IsAIControllerStatsShown());
}

TEST_F(GameStatsAnalystTest, TheLayoutScalesTheReferenceCanvasAndClosesUpAroundHiddenParts) {
    // Both controllers are created before the panels are switched on, because the controller panel
    // stays hidden when the scene has none.
    engine::GameObject::Create("Player")->AddComponent<FakeController>();
    FakeEnemy* enemy = engine::GameObject::Create("Grunt")->AddComponent<FakeEnemy>();
    GameStatsAnalyst& overlay = Overlay();
    overlay.ShowFPS(true);
    overlay.ShowGPUTime(true);
    overlay.ShowControllerStats(true);
    overlay.ShowAIControllerStats(enemy);

    struct Case {
        float width, height, scale;
    };
    // The scale is the square root of width / 800 times height / 600, so neither side decides
    // alone. For 1920 x 1080 it is sqrt(2.4 x 1.8), about 2.08. For the narrow 400 x 900 it is
    // sqrt(0.5 x 1.5), about 0.87.
    for (const Case& c : {Case{800, 600, 1.0f}, Case{1600, 1200, 2.0f}, Case{1920, 1080, std::sqrt(2.4f * 1.8f)},
                          Case{400, 900, std::sqrt(0.5f * 1.5f)}}) {
        SCOPED_TRACE(c.width);
        const GameStatsAnalyst::Layout l = overlay.ComputeLayout(c.width, c.height);
        const float s = c.scale;
        EXPECT_NEAR(l.scale, s, 1e-4f);
        EXPECT_NEAR(l.fps.x, 5 * s, 1e-3f);
        EXPECT_NEAR(l.fps.width, 70 * s, 1e-3f);
        EXPECT_NEAR(l.fps.height, 20 * s, 1e-3f);
        // The parts stand in a row from the left: a margin of 5, the 70 of the FPS item and a gap
        // of 5 put the next one at 80.
        EXPECT_NEAR(l.gpuTime.x, 80 * s, 1e-3f);
        EXPECT_NEAR(l.gpuTime.width, 165 * s, 1e-3f);
        // The panels flush right: controller, then enemy, 5 apart.
        EXPECT_NEAR(l.aiController.x + l.aiController.width, c.width - 5 * s, 1e-2f);
        EXPECT_NEAR(l.controller.x + l.controller.width + 5 * s, l.aiController.x, 1e-2f);
        EXPECT_NEAR(l.controller.height, 80 * s, 1e-3f);
    }

    // With the FPS item hidden, the frame time moves up to the margin at 5. Without the enemy
    // panel, which a null controller hides, the controller panel takes the right edge: 800 - 5 -
    // 175 = 620.
    overlay.ShowFPS(false);
    overlay.ShowAIControllerStats(nullptr);
    const GameStatsAnalyst::Layout l = overlay.ComputeLayout(800, 600);
    EXPECT_FLOAT_EQ(l.gpuTime.x, 5.0f);
    EXPECT_FLOAT_EQ(l.controller.x, 800 - 5 - 175);
    EXPECT_FLOAT_EQ(l.fps.width, 0.0f);

    // What is drawn sits there on the fixture's 1920 x 1080 screen; the label covers the left 57 % of its item.
    engine.Frame();
    const GameStatsAnalyst::Layout onScreen = overlay.ComputeLayout(1920, 1080);
    const engine::GuiTextRecord* label = DrawnRecord("GPU Time##stats_label");
    const engine::GuiTextRecord* ms = DrawnRecord("GPU Time##stats_ms");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(ms, nullptr);
    EXPECT_NEAR(label->frame.x, onScreen.gpuTime.x, 1.0f);
    EXPECT_NEAR(label->frame.width, onScreen.gpuTime.width * 0.57f, 1.0f);
    EXPECT_NEAR(ms->frame.x + ms->frame.width, onScreen.gpuTime.x + onScreen.gpuTime.width, 1.0f); // whole pixels
}

TEST(GameStatsAnalystNumbers, FrameRateAndFrameTimeTexts) {
    EXPECT_EQ(GameStatsAnalyst::FramesPerSecond(1.0f / 60.0f), 60);
    EXPECT_EQ(GameStatsAnalyst::FramesPerSecond(1.0f / 30.0f), 30);
    EXPECT_EQ(GameStatsAnalyst::FramesPerSecond(1.0f / 144.0f), 144);
    EXPECT_EQ(GameStatsAnalyst::FramesPerSecond(0.021f), 47); // 47.6: truncated, not rounded
    // A frame time of zero or less gives 0, so there is no division by zero before the first
    // measured frame.
    EXPECT_EQ(GameStatsAnalyst::FramesPerSecond(0.0f), 0);
    EXPECT_EQ(GameStatsAnalyst::FramesPerSecond(-1.0f), 0);

    // Values are rounded to two decimals and lose their trailing zeros, and the point too if
    // nothing is left behind it: 16.5 stays "16.5" and 20.0 becomes "20". 0.001 rounds to 0.00 and
    // is written as "0".
    const std::vector<std::pair<double, std::string>> ms = {{16.6666, "16.67"}, {16.5, "16.5"}, {20.0, "20"},
                                                            {0.25, "0.25"},     {0.0, "0"},     {0.001, "0"},
                                                            {123.456, "123.46"}};
    for (const auto& [value, text] : ms)
        EXPECT_EQ(GameStatsAnalyst::FormatMilliseconds(value), text) << value;
}

} // namespace
} // namespace devtools_test
