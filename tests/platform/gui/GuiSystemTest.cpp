/*
 * Drives the immediate-mode GUI frame by frame and checks what it draws, reports as errors and
 * keeps back from the input devices. The usual pattern is to hang a draw callback on the fixture
 * with OnGui, run engine frames and read the record of the last one, since a control's rectangle
 * is known only after a frame has drawn it. JournalRenderer takes the back end's place where the
 * calls themselves matter, and while it is set there is no recorder to read. Input is reported
 * between frames and acts in the frames that follow, so the order of report, run and check
 * matters.
 */
#include "GuiFixture.h"

#include "platform/render/Screen.h"
#include "platform/render/material/Texture2D.h"

#include <imgui.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace engine::test {

namespace {

/// A back end that writes down what it is asked to do.
class JournalRenderer final : public IGuiRenderer {
public:
    explicit JournalRenderer(std::vector<std::string>& journal) : journal_(journal) {}
    ImVec2 displaySize;
    // Gathers texture ids over the whole life of the renderer, while displaySize and recordedTexts
    // hold just the latest frame's values.
    std::set<const void*> textures;
    std::size_t recordedTexts = 0;

    // The context check goes into the journal text itself, so a test that compares the journal
    // also proves that ImGui had a context by the time the frame began.
    void BeginFrame() override {
        journal_.push_back(ImGui::GetCurrentContext() ? "BeginFrame" : "BeginFrame without a context");
    }
    void RenderFrame(ImDrawData& data, const GuiFrameRecord& record) override {
        journal_.push_back("RenderFrame");
        displaySize = data.DisplaySize;
        recordedTexts = record.texts.size();
        // Textures are bound per draw command, not per list, so both levels are walked; the set
        // folds repeated uses of one texture into a single entry.
        for (int l = 0; l < data.CmdListsCount; ++l)
            for (const ImDrawCmd& cmd : data.CmdLists[l]->CmdBuffer)
                textures.insert(cmd.GetTexID());
    }

private:
    // Held by reference: the journal has to outlive the renderer, which is why the tests declare
    // it before they make one.
    std::vector<std::string>& journal_;
};

} // namespace

TEST_F(GuiTest, DisplayFollowsTheScreenAndControlsOutsideWindowsStartAtItsTopLeft) {
    ASSERT_TRUE(engine.GetService<Screen>().SetResolution(800, 600));
    int clicks = 0;
    OnGui([&] {
        Gui::Label("corner");
        if (Gui::Button("Go")) ++clicks;
    });
    std::vector<std::string> journal;
    auto renderer = std::make_unique<JournalRenderer>(journal);
    // The pointer is moved into the GUI next, so this reference is the test's way to the results.
    // It must not be used once another back end has been set.
    JournalRenderer& r = *renderer;
    gui.SetRenderer(std::move(renderer));
    engine.Frame();
    EXPECT_EQ(r.displaySize.x, 800.0f);
    EXPECT_EQ(r.displaySize.y, 600.0f);

    // Null brings back a recording back end, which the next line confirms; the rest of the test
    // needs it to look up texts.
    gui.SetRenderer(nullptr);
    ASSERT_TRUE(gui.GetRecorder());
    engine.Frame();
    const GuiTextRecord* corner = Last().FindText("corner");
    ASSERT_TRUE(corner);
    // A control outside any window starts at (0, 0) with no padding, and its record carries an
    // empty window name.
    EXPECT_EQ(corner->rect.Position(), Vector2(0, 0));
    EXPECT_EQ(corner->window, "");
    EXPECT_TRUE(Last().windows.empty()) << "the root window is not one of the game's";

    const Vector2 go = Last().FindText("Go")->rect.Center();
    // GUI y runs down from the top and screen y runs up from the bottom. On this 600 high screen a
    // GUI y of 20 is a screen y of 580; x is the same in both.
    EXPECT_EQ(gui.GuiToScreen(go), Vector2(go.x, 600.0f - go.y));
    EXPECT_EQ(gui.ScreenToGui(gui.GuiToScreen(go)), go);
    Click(go);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, TheGuiClockRunsOnUnscaledTime) {
    std::vector<float> deltas;
    OnGui([&] { deltas.push_back(ImGui::GetIO().DeltaTime); });
    // With the scale at zero, scaled time stands still, so the deltas below can come only from
    // unscaled time.
    Time::SetTimeScale(0.0f);
    engine.Frame();
    engine.Step(0.05f);
    // A step of no length must still give ImGui a positive delta, so the GUI clock is held at
    // kMinDeltaTime instead of 0.
    engine.Step(0.0f);
    ASSERT_EQ(deltas.size(), 3u);
    EXPECT_FLOAT_EQ(deltas[0], 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(deltas[1], 0.05f);
    EXPECT_FLOAT_EQ(deltas[2], GuiSystem::kMinDeltaTime);
}

TEST_F(GuiTest, BlocksLeftOpenOrClosedWronglyAreReportedAndTheFrameStillEnds) {
    struct Case {
        const char* mistake;
        std::function<void()> draw;
        // Both the number and the order count: an extra follow-up error from one mistake fails the
        // case as much as a missing one.
        std::vector<std::string> errors; ///< texts the errors contain, in order
    };
    const Case cases[] = {
        {"window and group left open",
         [] {
             // What is left open is closed from the inside out, so the group is reported before
             // the window that holds it.
             Gui::BeginWindow("Left open", Rect(0, 0, 200, 100));
             Gui::BeginHorizontal();
             Gui::Label("x");
         },
         {"horizontal group '' opened with Gui.BeginHorizontal was still open at the end of the GUI pass",
          "window 'Left open' opened with Gui.BeginWindow was still open"}},
        {"EndWindow without a window", [] { Gui::EndWindow(); }, {"Gui.EndWindow: no window is open here"}},
        {"group closed across a window's edge",
         [] {
             // The refused EndHorizontal must leave the outer group alone. The last EndHorizontal
             // then closes that group properly, which is why just one error is expected.
             Gui::BeginHorizontal();
             Gui::BeginWindow("Inner", Rect(0, 0, 200, 100));
             Gui::EndHorizontal(); // wrong: the window must close first
             Gui::EndWindow();
             Gui::EndHorizontal();
         },
         {"Gui.EndHorizontal: no horizontal group is open here"}},
        {"window closed over an open group",
         [] {
             // EndWindow closes what is still open inside it first, innermost first: the scroll
             // view, then the vertical group. The window itself then closes without an error of
             // its own.
             Gui::BeginWindow("Outer", Rect(0, 0, 200, 100));
             Gui::BeginVertical();
             Gui::BeginScrollView("view", {});
             Gui::EndWindow();
         },
         {"Gui.EndWindow: scroll view 'view' opened with Gui.BeginScrollView inside it is still open; closed first",
          "Gui.EndWindow: vertical group '' opened with Gui.BeginVertical inside it is still open; closed first"}},
    };
    // One script component serves every case; swapping its draw callback makes each mistake run in
    // the same GUI, so damage from one case would show in the next.
    GuiScript& script = OnGui({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mistake);
        log.Clear();
        // Captures the loop's case by reference, which holds because the callback runs inside this
        // pass. It is replaced after the loop before another frame is run.
        script.draw = [&] {
            c.draw();
            Gui::BeginWindow("After", Rect(300, 0, 200, 100));
            Gui::Label("fine");
            Gui::EndWindow();
        };
        engine.Frame();
        const auto errors = log.Messages(LogType::Error);
        // Stops the test on a different count, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(errors.size(), c.errors.size());
        for (std::size_t i = 0; i < errors.size(); ++i)
            EXPECT_NE(errors[i].find(c.errors[i]), std::string::npos) << errors[i];
        const GuiWindowRecord* after = Last().FindWindow("After");
        ASSERT_TRUE(after);
        EXPECT_EQ(after->rect, Rect(300, 0, 200, 100)) << "a window opened after the mistake sits where it was put";
        EXPECT_EQ(Last().FindText("fine")->window, "After");
    }
    script.draw = [] {
        Gui::BeginWindow("Clean", Rect(0, 0, 200, 100));
        Gui::EndWindow();
    };
    log.Clear();
    // Two frames, so that state carried from one frame into the next would show as well.
    engine.RunFrames(2);
    EXPECT_TRUE(log.Messages(LogType::Error).empty()) << "nothing is left over for later frames";
}

TEST(GuiMadeLateTest, AGuiMadeByTheFirstDrawOfAnOnGuiStepDrawsThatFrame) {
    // A process-wide switch, turned on again at the end of the test so that later tests log as
    // usual.
    Log::SetStderrEnabled(false);
    LogCapture log;
    Engine engine{EngineConfig{true, 1.0f / 60.0f, 1}};
    // Nothing made the GUI before the first frame: the first Gui call inside OnGUI makes it.
    GameObject::Create("gui")->AddComponent<GuiScript>()->draw = [] {
        Gui::BeginWindow("First", Rect(0, 0, 100, 50));
        Gui::Label("drawn");
        Gui::EndWindow();
    };
    engine.Frame();
    // The streamed message is evaluated only when the expectation fails, and then there is at
    // least one error to index.
    EXPECT_TRUE(log.Messages(LogType::Error).empty()) << log.Messages(LogType::Error)[0];
    const GuiFrameRecord& first = engine.GetService<GuiSystem>().GetRecorder()->Last();
    EXPECT_NE(first.FindText("drawn"), nullptr);
    // Outside OnGUI the calls are still refused.
    EXPECT_FALSE(Gui::Button("outside"));
    // The log held no errors after the frame, so this one belongs to the refused Button.
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
    Log::SetStderrEnabled(true);
}

// Three refused calls give one error, and it names the first of them, Button. BeginWindow needs no
// EndWindow here because it opened nothing, as the empty record of the next frame shows.
TEST_F(GuiTest, CallsOutsideTheGuiPassAreReportedOnceAndIgnored) {
    EXPECT_FALSE(Gui::Button("outside"));
    Gui::Label("outside");
    Gui::BeginWindow("outside", Rect(0, 0, 100, 100));
    const auto errors = log.Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Gui.Button: called outside the GUI pass"), std::string::npos) << errors[0];
    Gui::FocusControl("field"); // allowed anywhere: takes effect when the field is drawn
    EXPECT_EQ(Gui::GetNameOfFocusedControl(), "");
    engine.Frame();
    EXPECT_TRUE(Last().texts.empty() && Last().windows.empty());
}

TEST_F(GuiTest, TheBackEndIsCalledAroundEachFrameAndSeesOnlyTexture2DTextures) {
    // Held by the test until the end, so its address can be compared with the ids found in the
    // draw commands.
    const auto swatch = Gui::MakeTexture(1, 1, Color::Red());
    OnGui([&] {
        Gui::BeginWindow("Hud", Rect(0, 0, 200, 100));
        Gui::Label("ammo");
        Gui::DrawTexture(Rect(0, 0, 8, 8), swatch);
        Gui::EndWindow();
    });
    std::vector<std::string> journal;
    auto renderer = std::make_unique<JournalRenderer>(journal);
    JournalRenderer& r = *renderer;
    gui.SetRenderer(std::move(renderer));
    EXPECT_EQ(gui.GetRecorder(), nullptr);
    engine.RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"BeginFrame", "RenderFrame", "BeginFrame", "RenderFrame"}));
    EXPECT_EQ(r.recordedTexts, 0u) << "no item records for a back end that does not want them";
    // The set must match exactly: the font texture, which the text is drawn from, and the swatch.
    // Any other id would mean a draw command refers to something that is no Texture2D known here.
    EXPECT_EQ(r.textures, (std::set<const void*>{gui.GetFontTexture().get(), swatch.get()}));

    const Texture2D& font = *gui.GetFontTexture();
    EXPECT_GT(font.GetWidth(), 1);
    EXPECT_GT(font.GetHeight(), 1);
    const auto& pixels = font.GetPixels32();
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](const Color32& p) { return p.a == 255; }))
        << "the glyphs are in it";
}

TEST_F(GuiTest, RecordingBackEndKeepsTheLastFramesItWasToldTo) {
    // Room for two frames: of the three that run, frame 1 is dropped and frames 2 and 3 stay,
    // oldest first.
    gui.SetRenderer(std::make_unique<RecordingGuiRenderer>(2));
    OnGui([] { Gui::Label("frame " + std::to_string(Time::FrameCount())); });
    engine.RunFrames(3);
    const auto& frames = gui.GetRecorder()->Frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].frame, 2u);
    EXPECT_EQ(frames[1].frame, 3u);
    EXPECT_TRUE(frames[1].FindText("frame 3"));
    EXPECT_GT(frames[1].drawLists, 0);
    EXPECT_GT(frames[1].drawCommands, 0);
    gui.GetRecorder()->Clear();
    // Last() can still be called after Clear and gives a record without texts.
    EXPECT_TRUE(Last().texts.empty());
}

TEST_F(GuiTest, TheGuiWantsTheMouseOverItsWindowsThatTakeInputsAndWhileAControlIsHeld) {
    int clicks = 0;
    OnGui([&] {
        if (Gui::Button("Outside")) ++clicks; // at the screen's corner, in no window
        Gui::BeginWindow("Input", Rect(100, 100, 200, 100));
        if (Gui::Button("Press")) ++clicks;
        Gui::EndWindow();
        Gui::BeginWindow("Overlay", Rect(400, 100, 100, 100), GuiWindowFlags::NoInputs);
        Gui::EndWindow();
    });
    engine.Frame();
    const Vector2 press = Last().FindText("Press")->rect.Center();
    struct Case {
        const char* where;
        Vector2 pointer;
        bool wanted;
    };
    // The second point lies inside the Overlay rectangle, 400 to 500 by 100 to 200, yet is not
    // wanted because that window takes no inputs.
    const Case cases[] = {
        {"over a window", {150, 180}, true},
        {"over a window without inputs", {450, 150}, false},
        {"over a control outside any window", Last().FindText("Outside")->rect.Center(), true},
        {"over nothing", {700, 500}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        PointAt(c.pointer);
        engine.Frame();
        EXPECT_EQ(gui.WantsMouse(), c.wanted);
        EXPECT_EQ(gui.WantsMouseAt(gui.GuiToScreen(c.pointer)), c.wanted);
        // Shows that WantsMouseAt answers for the point it is given and not for where the pointer
        // is now.
        EXPECT_FALSE(gui.WantsMouseAt(gui.GuiToScreen({700, 500}))) << "elsewhere";
    }

    PointAt(press);
    gui.ReportMouseButton(MouseButton::Left, true); // as the window layer does over the GUI
    engine.Frame();
    // The press needs a frame of its own over the button before the pointer leaves; otherwise no
    // control would be holding the mouse.
    PointAt({700, 500});
    engine.Frame();
    EXPECT_TRUE(gui.WantsMouse()) << "the pressed button keeps the mouse";
    EXPECT_TRUE(gui.WantsMouseAt(gui.GuiToScreen({10, 590})));
    gui.ReportMouseButton(MouseButton::Left, false);
    engine.Frame();
    EXPECT_FALSE(gui.WantsMouse());
    EXPECT_EQ(clicks, 0) << "released away from the button";
}

TEST_F(GuiTest, PressesAndTheWheelTheGuiKeepsWorkItsControlsButNeverReachTheMouse) {
    int clicks = 0;
    Vector2 scroll;
    std::vector<GuiEventType> seen;
    OnGui([&] {
        for (const GuiEvent& e : Gui::Events())
            seen.push_back(e.type);
        Gui::BeginWindow("Panel", Rect(0, 0, 300, 200));
        if (Gui::Button("Fire")) ++clicks;
        scroll = Gui::BeginScrollView("list", scroll, Vector2(0.0f, 100.0f));
        for (int i = 0; i < 30; ++i)
            Gui::Label("row " + std::to_string(i));
        Gui::EndScrollView();
        Gui::EndWindow();
    });
    engine.Frame();
    PointAt(Last().FindText("Fire")->rect.Center());
    engine.Frame();
    const Mouse& mouse = devices.GetMouse();

    gui.ReportMouseButton(MouseButton::Left, true);
    engine.Frame();
    EXPECT_FALSE(mouse.GetButton(MouseButton::Left));
    gui.ReportMouseButton(MouseButton::Left, false);
    // The right button was not pressed through the GUI, so this release must add no event; the
    // exact list of seen events below checks that.
    gui.ReportMouseButton(MouseButton::Right, false); // not held by the GUI: nothing happens
    engine.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(mouse.GetButtonUp(MouseButton::Left));
    EXPECT_EQ(seen, (std::vector<GuiEventType>{GuiEventType::MouseDown, GuiEventType::MouseUp}));

    // Both edges arrive before one frame, and the click must still count; the second frame gives
    // the release time to be handled after the press.
    gui.ReportMouseButton(MouseButton::Left, true); // pressed and released between two frames
    gui.ReportMouseButton(MouseButton::Left, false);
    engine.RunFrames(2);
    EXPECT_EQ(clicks, 2);

    PointAt(Last().FindText("row 1")->rect.Center());
    // The test owns the scroll position and passes it in each frame, so setting it here moves the
    // view down and leaves the wheel room to scroll back up. A positive wheel y lowers scroll.y.
    scroll = Vector2(0.0f, 200.0f);
    engine.RunFrames(2);
    gui.ReportScroll(Vector2(0.0f, 1.0f));
    engine.Frame();
    EXPECT_EQ(mouse.Scroll(), Vector2::Zero());
    engine.Frame();
    EXPECT_LT(scroll.y, 200.0f) << "the kept wheel scrolled the view";

    // Count is not a button and NaN is not a distance: each is refused with false and one logged
    // error, hence the total of two.
    EXPECT_FALSE(gui.ReportMouseButton(MouseButton::Count, true));
    EXPECT_FALSE(gui.ReportScroll(Vector2(std::numeric_limits<float>::quiet_NaN(), 0.0f)));
    EXPECT_EQ(log.Messages(LogType::Error).size(), 2u);
}

TEST_F(GuiTest, WhileATextFieldHasTheFocusKeyPressesGoToTheGuiAloneAndReleasesToBoth) {
    std::string text;
    std::vector<KeyCode> keysSeen;
    OnGui([&] {
        for (const GuiEvent& e : Gui::Events())
            if (e.type == GuiEventType::KeyDown && e.keyCode != KeyCode::None) keysSeen.push_back(e.keyCode);
        Gui::BeginWindow("Chat", Rect(0, 0, 300, 100));
        Gui::SetNextControlName("chat");
        Gui::TextField("chat", text);
        Gui::EndWindow();
    });
    const Keyboard& keyboard = devices.GetKeyboard();
    // W goes down while the keyboard still gets presses and comes up after the field has taken the
    // focus. If the GUI kept that release, W would stay held for the game.
    gui.ReportKey(KeyCode::W, true); // before the field has the focus
    engine.Frame();
    EXPECT_FALSE(gui.WantsKeyboard());
    Gui::FocusControl("chat");
    engine.RunFrames(2);
    ASSERT_TRUE(gui.WantsKeyboard());

    gui.ReportKey(KeyCode::W, false);
    engine.Frame();
    EXPECT_TRUE(keyboard.GetKeyUp(KeyCode::W)) << "a release always reaches the keyboard";

    // Typed characters come through ReportText, not ReportKey. The field holds "ab", Backspace
    // makes it "a", and the later D press adds no letter.
    gui.ReportText("ab");
    engine.Frame();
    keysSeen.clear();
    struct Case {
        KeyCode key;
        bool reachesKeyboard;
    };
    // Shift and Control reach the keyboard even while the field has the focus; Backspace and D
    // stay with the GUI.
    for (const Case c : {Case{KeyCode::Backspace, false}, Case{KeyCode::D, false}, Case{KeyCode::LeftShift, true},
                         Case{KeyCode::RightControl, true}}) {
        SCOPED_TRACE(std::string(KeyCodeName(c.key)));
        gui.ReportKey(c.key, true);
        engine.Frame();
        EXPECT_EQ(keyboard.GetKey(c.key), c.reachesKeyboard);
        ASSERT_FALSE(keysSeen.empty());
        EXPECT_EQ(keysSeen.back(), c.key) << "the GUI sees every press";
        gui.ReportKey(c.key, false);
        engine.Frame();
    }
    EXPECT_EQ(text, "a") << "the kept Backspace still edits the field";

    Gui::FocusControl("");
    // No frame is run in between: dropping the focus takes effect immediately, so the D press
    // reported next already reaches the keyboard.
    EXPECT_FALSE(gui.WantsKeyboard()) << "at once";
    gui.ReportKey(KeyCode::D, true);
    engine.Frame();
    EXPECT_TRUE(keyboard.GetKeyDown(KeyCode::D));
}

} // namespace engine::test
