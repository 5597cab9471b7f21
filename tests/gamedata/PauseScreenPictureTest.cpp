// A picture of the pause panel drawn by the real window layer on SDL's offscreen driver: the skip text, the volume
// sliders and the switch indicators painted from the level's settings, before and after a press of the master
// switch. Each frame is written as a PNG (see PicturePath) for a person to look at.

#include "tests/platform/window/WindowFixture.h"

#include "gamedata/GameDataTypes.h"
#include "gamedata/managers/PlayerDataManager.h"
#include "gamedata/settings/GameLinks.h"
#include "gamedata/settings/GameplaySoundsController.h"
#include "gamedata/settings/PauseManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/controls/Slider.h"
#include "platform/window/ImageFiles.h"

#include "tests/support/TempFolder.h"

#include <filesystem>

namespace Quorvane::test {
namespace {

using namespace engine;

// Builds a pause panel over a small 3D scene, lets the real window layer draw it and checks single
// pixels of the frame read back. The settings go to the settings file and to a sounds controller,
// the level number comes through GameLinks, and PauseManager turns them into text, slider fills
// and indicator colours when the panel is activated. Objects are wired while inactive and switched
// on afterwards, and frames must run before a snapshot is taken.
class AtLevel : public ILevelProgress {
public:
    std::int32_t GetCurrentLevelIndex() const override { return 4; }
};

class PauseScreenPictureTest : public engine::test::WindowTest {
protected:
    // The window has the same size, so one GUI unit is one pixel and the layout numbers below can
    // be used directly as sample positions.
    static constexpr int kW = 480, kH = 320;
    static constexpr Color kOn{0.15f, 0.8f, 0.3f, 1.0f};
    static constexpr Color kOff{0.3f, 0.3f, 0.32f, 1.0f};
    static constexpr Color kFill{0.2f, 0.45f, 0.95f, 1.0f};
    static constexpr Color kTrack{0.45f, 0.45f, 0.45f, 1.0f};

    // Runs after the member temp is constructed, so the data folder can lie inside it. The fresh
    // folder and preference store keep the player's real data out of the test.
    PauseScreenPictureTest() {
        RegisterGameDataTypes();
        DataFolder::SetCurrent(DataFolder(temp.Path() / "data"));
        Preferences::SetCurrent(std::make_shared<PreferenceStore>());
    }
    void AdjustOptions(WindowOptions& o) override {
        o.width = kW;
        o.height = kH;
    }

    static std::string PicturePath(const std::string& name) {
        // Lies outside the test's own folder, under a fixed name, so a later run writes over the
        // same pictures.
        const auto folder = std::filesystem::temp_directory_path() / "tessaryn-settings-pictures";
        std::filesystem::create_directories(folder);
        return (folder / (name + ".png")).string();
    }
    FrameImage Snapshot(const std::string& name) {
        FrameImage frame = Backend().ReadFrame();
        // WritePng returns an error text, and an empty one means success. A failed write is
        // reported, but the frame is still returned for the pixel checks.
        EXPECT_EQ(ImageFiles::WritePng(PicturePath(name), frame), "");
        return frame;
    }
    /// Pixel at GUI coordinates (origin top-left).
    static Color32 Gui(const FrameImage& f, int x, int y) { return f.At(x, kH - 1 - y); }

    /// One row of the panel at `y`: a label, a slider (when `slider`) and the switch's two indicators.
    void Row(RectTransform& panel, float y, const std::string& label, Handle<Slider>* slider, Handle<GameObject>& high,
             Handle<GameObject>& low) {
        AddText(*MakeRect(panel, label, {20.0f, y}, {110.0f, 24.0f}), label, Color::White(), 16);
        // AUTO FIRE passes null here because it has a switch but no volume.
        if (slider) {
            // The track is 12 high and starts 6 below the top of the row, which centres it on the
            // 24 high indicators.
            RectTransform* track = MakeRect(panel, label + " slider", {130.0f, y + 6.0f}, {150.0f, 12.0f});
            track->GetGameObject().AddComponent<Image>()->color = kTrack;
            // Gets no size here: the slider sets its extent from the value once it is given as the
            // fill rect.
            RectTransform* fill = MakeRect(*track, "Fill", {}, {});
            fill->GetGameObject().AddComponent<Image>()->color = kFill;
            auto* s = track->GetGameObject().AddComponent<Slider>();
            s->SetFillRect(fill);
            *slider = s;
        }
        const auto indicator = [&](float x, const char* caption) {
            RectTransform* rt = MakeRect(panel, label + " " + caption, {x, y}, {44.0f, 24.0f});
            rt->GetGameObject().AddComponent<Image>();
            Text* text = AddText(*MakeRect(*rt, "Caption", {}, {}), caption, Color::White(), 12);
            text->alignment = TextAnchor::MiddleCenter;
            return &rt->GetGameObject();
        };
        high = indicator(296.0f, "ON");
        low = indicator(344.0f, "OFF");
    }

    engine::test::TempFolder temp{"tess_pause_picture"};
};

TEST_F(PauseScreenPictureTest, ThePausePanelShowsTheSkipTheVolumesAndTheSwitches) {
    MakeCamera({0.0f, 1.6f, -6.0f}, {0.0f, 0.8f, 0.0f});
    MakePrimitive(PrimitiveType::Plane, Vector3::Zero(), Color::Gray(), "Floor");
    MakePrimitive(PrimitiveType::Cube, {-1.2f, 0.5f, 0.0f}, Color::Red(), "Crate");
    MakeSun({45.0f, 60.0f, 0.0f});

    // The level's settings: master off, music and effects on.
    GlobalGameData settings;
    // The capitalised members are the volumes from 0 to 1, while the lower-case ones of the same
    // name are the on/off switches. The master switch keeps its default, off, although its volume
    // is 0.8.
    settings.GlobalData.MasterVolume = 0.8f;
    settings.GlobalData.MusicVolume = 0.5f;
    settings.GlobalData.SFXVolume = 0.25f;
    settings.GlobalData.musicVolume = true;
    settings.GlobalData.sfxVolume = true;
    ASSERT_TRUE(PlayerDataManager::SetSettings(settings.GlobalData));
    GameObject* soundsObject = GameObject::Create("Level sounds");
    // Inactive while it is wired, so the controller does not wake before its settings and audio
    // sources are set.
    soundsObject->SetActive(false);
    auto* sounds = soundsObject->AddComponent<GameplaySoundsController>();
    sounds->settings = AssetRef<GlobalGameData>(&settings);
    sounds->backgroundMusicAudioSource = GameObject::Create("Music")->AddComponent<AudioSource>();
    sounds->sfxAudioSource = GameObject::Create("Effects")->AddComponent<AudioSource>();
    soundsObject->SetActive(true);
    AtLevel level;
    // The registry is given a local object, so it has to be unregistered before the test ends.
    GameLinks::Register<ILevelProgress>(level);
    engine.RunFrames(1);

    GameObject* canvasObject = GameObject::Create("Pause canvas");
    canvasObject->AddComponent<RectTransform>();
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    RectTransform* panel = MakeRect(*canvas, "Pause panel", {40.0f, 16.0f}, {400.0f, 288.0f});
    panel->GetGameObject().AddComponent<Image>()->color = Color(0.08f, 0.08f, 0.1f, 0.92f);
    panel->GetGameObject().SetActive(false);
    auto* pause = panel->GetGameObject().AddComponent<PauseManager>();
    pause->selectedColor = kOn;
    pause->nonselectedColor = kOff;
    AddText(*MakeRect(*panel, "Title", {20.0f, 10.0f}, {360.0f, 30.0f}), "PAUSED", Color::White(), 24);
    Text* skip =
        AddText(*MakeRect(*panel, "Skip", {20.0f, 46.0f}, {360.0f, 24.0f}), "SKIP", Color(1.0f, 0.85f, 0.3f, 1.0f), 16);
    pause->skipButtonText = skip;
    // Row writes the slider and the indicators straight into the fields of PauseManager, which
    // must happen before the panel is activated.
    Row(*panel, 90.0f, "MASTER", &pause->masterSlider, pause->masterHigh, pause->masterLow);
    Row(*panel, 140.0f, "MUSIC", &pause->musicSlider, pause->musicHigh, pause->musicLow);
    Row(*panel, 190.0f, "EFFECTS", &pause->sfxSlider, pause->sfxHigh, pause->sfxLow);
    Row(*panel, 240.0f, "AUTO FIRE", nullptr, pause->autoFireHigh, pause->autoFireLow);
    panel->GetGameObject().SetActive(true);
    engine.RunFrames(2);
    const FrameImage opened = Snapshot("PausePanel");

    // The level index counts from zero: index 4 is level 5, and the skip leads to level 6.
    EXPECT_EQ(skip->GetText(), "SKIP LEVEL 5 TO LEVEL 6");
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    // Panel origin (40, 16): the indicators' left halves at x 340 (ON) and 388 (OFF), rows at y 106, 156, 206.
    const auto row = [](int i) { return 16 + 90 + 50 * i + 4; };
    // A switch that is off shows the plain colour on ON and the highlight on OFF.
    EXPECT_TRUE(engine::test::Near(Gui(opened, 340, row(0)), kOff)) << engine::test::Describe(Gui(opened, 340, row(0)));
    EXPECT_TRUE(engine::test::Near(Gui(opened, 388, row(0)), kOn)) << engine::test::Describe(Gui(opened, 388, row(0)));
    for (int i : {1, 2}) {
        EXPECT_TRUE(engine::test::Near(Gui(opened, 340, row(i)), kOn)) << i;
        EXPECT_TRUE(engine::test::Near(Gui(opened, 388, row(i)), kOff)) << i;
    }
    // The sliders fill to their volumes: 0.8, 0.5 and 0.25 of 150 pixels from x 170.
    const float volumes[] = {0.8f, 0.5f, 0.25f};
    for (int i = 0; i < 3; ++i) {
        const int y = 16 + 90 + 50 * i + 12;
        // The fills end at x 290, 245 and 207, the last from 37.5 cut to 37. Sampling 6 pixels to
        // either side leaves room for rounding and soft edges.
        const int end = 170 + static_cast<int>(150.0f * volumes[i]);
        EXPECT_TRUE(engine::test::Near(Gui(opened, end - 6, y), kFill)) << i;
        EXPECT_TRUE(engine::test::Near(Gui(opened, end + 6, y), kTrack)) << i;
    }
    // The skip text shows as yellow strokes on the dark panel.
    const int yellow =
        Count(opened, 60, kH - 86, 300, kH - 62, [](Color32 c) { return c.r > 150 && c.g > 120 && c.b < 120; });
    // The counted area is the skip text's rectangle, GUI y 62 to 86, given in frame rows that run
    // from the bottom: 234 to 258.
    EXPECT_GT(yellow, 60);

    // Pressing the switch turns master from off to on, so the two indicators must swap colours in
    // the next frame.
    pause->SetMaster();
    engine.RunFrames(1);
    const FrameImage pressed = Snapshot("PausePanelMasterOn");
    EXPECT_TRUE(engine::test::Near(Gui(pressed, 340, row(0)), kOn))
        << engine::test::Describe(Gui(pressed, 340, row(0)));
    EXPECT_TRUE(engine::test::Near(Gui(pressed, 388, row(0)), kOff));

    // Closing the panel must let game time run again.
    panel->GetGameObject().SetActive(false);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    GameLinks::Unregister<ILevelProgress>(level);
}

} // namespace
} // namespace Quorvane::test
