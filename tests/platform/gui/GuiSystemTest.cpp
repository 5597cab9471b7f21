#include "GuiFixture.h"

#include "platform/render/Screen.h"
#include "platform/render/material/Texture2D.h"

#include <imgui.h>

#include <algorithm>
#include <functional>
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
    std::set<const void*> textures;
    std::size_t recordedTexts = 0;

    void BeginFrame() override {
        journal_.push_back(ImGui::GetCurrentContext() ? "BeginFrame" : "BeginFrame without a context");
    }
    void RenderFrame(ImDrawData& data, const GuiFrameRecord& record) override {
        journal_.push_back("RenderFrame");
        displaySize = data.DisplaySize;
        recordedTexts = record.texts.size();
        for (int l = 0; l < data.CmdListsCount; ++l)
            for (const ImDrawCmd& cmd : data.CmdLists[l]->CmdBuffer)
                textures.insert(cmd.GetTexID());
    }

private:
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
    JournalRenderer& r = *renderer;
    gui.SetRenderer(std::move(renderer));
    engine.Frame();
    EXPECT_EQ(r.displaySize.x, 800.0f);
    EXPECT_EQ(r.displaySize.y, 600.0f);

    gui.SetRenderer(nullptr);
    ASSERT_TRUE(gui.GetRecorder());
    engine.Frame();
    const GuiTextRecord* corner = Last().FindText("corner");
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->rect.Position(), Vector2(0, 0));
    EXPECT_EQ(corner->window, "");
    EXPECT_TRUE(Last().windows.empty()) << "the root window is not one of the game's";

    const Vector2 go = Last().FindText("Go")->rect.Center();
    EXPECT_EQ(gui.GuiToScreen(go), Vector2(go.x, 600.0f - go.y));
    EXPECT_EQ(gui.ScreenToGui(gui.GuiToScreen(go)), go);
    Click(go);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, TheGuiClockRunsOnUnscaledTime) {
    std::vector<float> deltas;
    OnGui([&] { deltas.push_back(ImGui::GetIO().DeltaTime); });
    Time::SetTimeScale(0.0f);
    engine.Frame();
    engine.Step(0.05f);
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
        std::vector<std::string> errors; ///< texts the errors contain, in order
    };
    const Case cases[] = {
        {"window and group left open",
         [] {
             Gui::BeginWindow("Left open", Rect(0, 0, 200, 100));
             Gui::BeginHorizontal();
             Gui::Label("x");
         },
         {"horizontal group '' opened with Gui.BeginHorizontal was still open at the end of the GUI pass",
          "window 'Left open' opened with Gui.BeginWindow was still open"}},
        {"EndWindow without a window", [] { Gui::EndWindow(); }, {"Gui.EndWindow: no window is open here"}},
        {"group closed across a window's edge",
         [] {
             Gui::BeginHorizontal();
             Gui::BeginWindow("Inner", Rect(0, 0, 200, 100));
             Gui::EndHorizontal(); // wrong: the window must close first
             Gui::EndWindow();
             Gui::EndHorizontal();
         },
         {"Gui.EndHorizontal: no horizontal group is open here"}},
        {"window closed over an open group",
         [] {
             Gui::BeginWindow("Outer", Rect(0, 0, 200, 100));
             Gui::BeginVertical();
             Gui::BeginScrollView("view", {});
             Gui::EndWindow();
         },
         {"Gui.EndWindow: scroll view 'view' opened with Gui.BeginScrollView inside it is still open; closed first",
          "Gui.EndWindow: vertical group '' opened with Gui.BeginVertical inside it is still open; closed first"}},
    };
    GuiScript& script = OnGui({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mistake);
        log.Clear();
        script.draw = [&] {
            c.draw();
            Gui::BeginWindow("After", Rect(300, 0, 200, 100));
            Gui::Label("fine");
            Gui::EndWindow();
        };
        engine.Frame();
        const auto errors = log.Messages(LogType::Error);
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
    engine.RunFrames(2);
    EXPECT_TRUE(log.Messages(LogType::Error).empty()) << "nothing is left over for later frames";
}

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
    EXPECT_EQ(r.textures, (std::set<const void*>{gui.GetFontTexture().get(), swatch.get()}));

    const Texture2D& font = *gui.GetFontTexture();
    EXPECT_GT(font.GetWidth(), 1);
    EXPECT_GT(font.GetHeight(), 1);
    const auto& pixels = font.GetPixels32();
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](const Color32& p) { return p.a == 255; }))
        << "the glyphs are in it";
}

TEST_F(GuiTest, RecordingBackEndKeepsTheLastFramesItWasToldTo) {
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
    EXPECT_TRUE(Last().texts.empty());
}

} // namespace engine::test
