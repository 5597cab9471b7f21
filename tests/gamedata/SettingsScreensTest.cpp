// The menu's settings panel, the level's pause panel, the tabs, step buttons, click sounds and the playlist.

#include "SettingsFixture.h"

#include "gamedata/PreferenceKeys.h"
#include "gamedata/settings/BackgroundMusic.h"
#include "gamedata/settings/GameLinks.h"
#include "gamedata/settings/PauseManager.h"
#include "gamedata/settings/SettingsPanelHandler.h"
#include "gamedata/settings/SettingsUIHandler.h"

#include "platform/core/Time.h"
#include "platform/ui/graphics/Text.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace Quorvane::test {
namespace {

namespace Keys = PreferenceKeys;

/// A panel with its three sliders and four switches.
template <class Panel> struct PanelRig {
    // These are plain pointers to components of scene objects; once an object is destroyed and a
    // frame has run, its pointer must not be used.
    Panel* panel = nullptr;
    engine::Slider *master = nullptr, *music = nullptr, *sfx = nullptr;
    // Each switch is a pair of images, high and low. Painted reads the switch's state from their
    // colours and gives no value while the panel has not coloured them.
    Indicators autoFire, masterSwitch, musicSwitch, sfxSwitch;
};

// Builds the menu panel and the pause panel through one template, so both get the same wiring and
// differ in what the panel classes do with it.
class SettingsScreensTest : public SettingsTest {
protected:
    /// Builds the panel inactive, wires it, then switches it on (creating it). `before` runs before the switch-on.
    template <class Panel> PanelRig<Panel> MakePanel(const std::function<void(Panel&)>& before = {}) {
        PanelRig<Panel> rig;
        engine::GameObject* go = engine::GameObject::Create("Panel");
        // The panel shows the record as soon as it is switched on, so sliders, images and colours
        // must be in place before that.
        go->SetActive(false);
        rig.panel = go->AddComponent<Panel>();
        // The two colours must differ, or an image painted as on could not be told from one
        // painted as off.
        rig.panel->selectedColor = engine::Color::Green();
        rig.panel->nonselectedColor = engine::Color::Red();
        rig.master = engine::GameObject::Create("Master slider")->AddComponent<engine::Slider>();
        rig.music = engine::GameObject::Create("Music slider")->AddComponent<engine::Slider>();
        rig.sfx = engine::GameObject::Create("SFX slider")->AddComponent<engine::Slider>();
        rig.panel->masterSlider = rig.master;
        rig.panel->musicSlider = rig.music;
        rig.panel->sfxSlider = rig.sfx;
        // The sliders' change callbacks, as the scene binds them.
        Panel* panel = rig.panel;
        // The callbacks capture the panel pointer by value, because the rig is a local that is
        // returned. They are bound before the switch-on, so values the panel puts into the sliders
        // may come back through its setters.
        rig.master->onValueChanged.Add([panel](float v) { panel->SetMasterVolume(v); });
        rig.music->onValueChanged.Add([panel](float v) { panel->SetMusicLevel(v); });
        rig.sfx->onValueChanged.Add([panel](float v) { panel->SetSFXVolume(v); });
        // Stores the two image objects in the panel's handles, which are passed by reference, and
        // returns the pair so that the rig can read the colours later.
        const auto wire = [](Indicators ind, engine::Handle<engine::GameObject>& high,
                             engine::Handle<engine::GameObject>& low) {
            high = &ind.high->GetGameObject();
            low = &ind.low->GetGameObject();
            return ind;
        };
        rig.autoFire = wire(MakeIndicators("Auto fire"), panel->autoFireHigh, panel->autoFireLow);
        rig.masterSwitch = wire(MakeIndicators("Master"), panel->masterHigh, panel->masterLow);
        rig.musicSwitch = wire(MakeIndicators("Music"), panel->musicHigh, panel->musicLow);
        rig.sfxSwitch = wire(MakeIndicators("SFX"), panel->sfxHigh, panel->sfxLow);
        // Runs after the common wiring, so a test can add to it or replace parts of it while the
        // panel is still inactive.
        if (before) before(*panel);
        go->SetActive(true);
        return rig;
    }
};

// ---------------------------------------------------------------- the menu's panel

TEST_F(SettingsScreensTest, TheMenuPanelShowsTheRecordAndLeavesEachSourceToItsOwnSwitch) {
    // Marks a later run; the first-run default would otherwise turn AutoFire on in the live record
    // and break the comparison with the designer's at the end.
    engine::Preferences::SetInt(Keys::DefaultAutoFire, 1);
    designer.masterVolume = false; // master off, music and effects on
    ASSERT_TRUE(PlayerDataManager::SetSettings(designer));
    JsonDataSaverObject statistics;
    // Auto fire is on in the statistics record and off in the settings record, so the painted
    // state tells which of the two the panel reads.
    statistics.iSAutoFireEnabled = true;
    ASSERT_TRUE(SaveManager::Save(statistics));
    MakeSettingsManager();
    // The source is silenced by hand after the owner has applied the settings, so finding it
    // enabled below shows that opening the panel did it. The music's own switch decides here, even
    // with master off.
    menuMusic->SetEnabled(false);

    const PanelRig<SettingsUIHandler> rig = MakePanel<SettingsUIHandler>();
    EXPECT_EQ(rig.panel->SettingsData(), &asset.GlobalData);
    EXPECT_FLOAT_EQ(rig.master->GetValue(), 0.8f);
    EXPECT_FLOAT_EQ(rig.music->GetValue(), 0.6f);
    EXPECT_FLOAT_EQ(rig.sfx->GetValue(), 0.4f);
    EXPECT_EQ(Painted(*rig.panel, rig.autoFire), true) << "from the stored statistics record";
    EXPECT_EQ(Painted(*rig.panel, rig.masterSwitch), false);
    EXPECT_EQ(Painted(*rig.panel, rig.musicSwitch), true);
    EXPECT_EQ(Painted(*rig.panel, rig.sfxSwitch), true);
    EXPECT_TRUE(menuMusic->GetEnabled());
    EXPECT_TRUE(menuEffects->GetEnabled());
    EXPECT_EQ(asset.GlobalData, designer) << "showing the record changes nothing in it";
}

TEST_F(SettingsScreensTest, TheMenuSwitchesFlipTheStateTheyShow) {
    MakeSettingsManager();
    const PanelRig<SettingsUIHandler> rig = MakePanel<SettingsUIHandler>();
    SettingsUIHandler& panel = *rig.panel;

    // All the switches start on, so this first press has to turn the music off in the record, the
    // source and the images together.
    panel.SetMusic();
    EXPECT_FALSE(asset.GlobalData.musicVolume);
    EXPECT_FALSE(menuMusic->GetEnabled());
    EXPECT_EQ(Painted(panel, rig.musicSwitch), false);
    // Master shows on while the music is off: pressing it turns it off.
    panel.SetMaster();
    EXPECT_FALSE(asset.GlobalData.masterVolume);
    EXPECT_EQ(Painted(panel, rig.masterSwitch), false);
    EXPECT_FALSE(menuMusic->GetEnabled());
    EXPECT_FALSE(menuEffects->GetEnabled());
    // Master on enables both sources again, the music included, although the music's own switch
    // was turned off above.
    panel.SetMaster();
    EXPECT_TRUE(asset.GlobalData.masterVolume);
    EXPECT_TRUE(menuMusic->GetEnabled());
    EXPECT_TRUE(menuEffects->GetEnabled());
    EXPECT_EQ(Painted(panel, rig.masterSwitch), true);
    panel.SetSFX();
    EXPECT_FALSE(asset.GlobalData.sfxVolume);
    EXPECT_FALSE(menuEffects->GetEnabled());
    EXPECT_EQ(Painted(panel, rig.sfxSwitch), false);

    // Auto fire (on after the first run) flips through the owner.
    panel.SetAutoFire();
    // One press must move the live record, the statistics record and the preference together,
    // since different readers use each of them.
    EXPECT_FALSE(asset.GlobalData.AutoFire);
    EXPECT_FALSE(SaveManager::Load().iSAutoFireEnabled);
    EXPECT_EQ(engine::Preferences::GetInt(Keys::AutoFireEnabled), 0);
    EXPECT_EQ(Painted(panel, rig.autoFire), false);
    panel.SetAutoFire();
    EXPECT_TRUE(asset.GlobalData.AutoFire);
    EXPECT_EQ(Painted(panel, rig.autoFire), true);

    // The sliders reach the owner's setters.
    rig.music->SetValue(0.2f);
    // The value travels from the slider's callback to the panel's SetMusicLevel and on to the
    // owner, which updates both the record and the source.
    EXPECT_FLOAT_EQ(asset.GlobalData.MusicVolume, 0.2f);
    EXPECT_FLOAT_EQ(menuMusic->volume, 0.2f);
}

TEST_F(SettingsScreensTest, WithoutAnOwnerThePanelsDoNothing) {
    const PanelRig<SettingsUIHandler> menu = MakePanel<SettingsUIHandler>();
    const PanelRig<PauseManager> pause = MakePanel<PauseManager>();
    // The setters are called through the shared base class, so one loop covers both panels.
    for (SoundSettingsPanel* panel :
         {static_cast<SoundSettingsPanel*>(menu.panel), static_cast<SoundSettingsPanel*>(pause.panel)}) {
        EXPECT_EQ(panel->SettingsData(), nullptr);
        panel->SetMaster();
        panel->SetMusic();
        panel->SetSFX();
        panel->SetAutoFire();
        // A level that got through would show in the listener, which is expected to stay at 1.0
        // below.
        panel->SetMasterVolume(0.1f);
    }
    EXPECT_EQ(Painted(*menu.panel, menu.masterSwitch), std::nullopt) << "nothing was painted";
    EXPECT_FALSE(engine::Preferences::HasKey(Keys::AutoFireEnabled));
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 1.0f);
    // Opening the pause panel stopped game time even without an owner; closing it lets time run
    // again before the test ends.
    pause.panel->GetGameObject().SetActive(false);
}

TEST_F(SettingsScreensTest, WhatTheMenuPanelSetsReachesTheNextLevel) {
    SettingsManager* owner = MakeSettingsManager();
    PanelRig<SettingsUIHandler> rig = MakePanel<SettingsUIHandler>();
    rig.master->SetValue(0.35f);
    rig.panel->SetMusic();
    // The settings owner stays enabled, so its own write on disabling plays no part: the file gets
    // 0.35 and the music switch because the panel closes.
    rig.panel->GetGameObject().SetActive(false); // the menu closes the panel, or the scene ends
    asset.GlobalData.MasterVolume = 0.9f;        // what reading the file must replace

    MakeLevelOwner();
    engine.RunFrames(1);
    // The level owner read the file: 0.35 replaced the 0.9 that was put into memory after the
    // panel had stored its values.
    EXPECT_FLOAT_EQ(asset.GlobalData.MasterVolume, 0.35f);
    EXPECT_FALSE(asset.GlobalData.musicVolume);
    EXPECT_FALSE(levelMusic->GetEnabled());
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 0.35f);
    (void)owner;
}

// ---------------------------------------------------------------- the pause panel

class RecordingLinks : public IRewardedAds, public ILevelSkip, public ILevelProgress {
public:
    // Keeps the callback instead of running it, so the test decides when the advertisement closes
    // and can run the callback more than once.
    void ShowRewardedAd(std::function<void()> onClosed) override { pendingClose = std::move(onClosed); }
    void LevelSkip() override { ++skips; }
    std::int32_t GetCurrentLevelIndex() const override { return levelIndex; }

    std::function<void()> pendingClose;
    int skips = 0;
    // Counts from zero, while the text on the skip button counts from one.
    std::int32_t levelIndex = 0;
};

TEST_F(SettingsScreensTest, OpeningThePauseNamesTheSkipAndStopsGameTimeUntilItCloses) {
    RecordingLinks links;
    // Index 4 is shown as level 5, so the skip leads to level 6.
    links.levelIndex = 4;
    GameLinks::Register<ILevelProgress>(links);
    MakeLevelOwner();
    engine.RunFrames(1);
    engine::Text* skip = engine::GameObject::Create("Skip text")->AddComponent<engine::Text>();
    skip->SetText("SKIP");
    // The text is written when the panel opens, so the reference has to be set in the step before
    // the switch-on.
    PanelRig<PauseManager> rig = MakePanel<PauseManager>([&](PauseManager& p) { p.skipButtonText = skip; });
    EXPECT_EQ(skip->GetText(), "SKIP LEVEL 5 TO LEVEL 6");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    const double frozen = engine::Time::ScaledTime();
    // With a time scale of 0 these frames add nothing to the scaled time, which is why an exact
    // comparison works.
    engine.RunFrames(5);
    EXPECT_EQ(engine::Time::ScaledTime(), frozen);

    rig.panel->GetGameObject().SetActive(false);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    engine.RunFrames(1);
    EXPECT_GT(engine::Time::ScaledTime(), frozen);

    // Without the level's progress the text stays as it is.
    GameLinks::Unregister<ILevelProgress>(links);
    // The plain text is put back so that any rewriting by the next opening would show.
    skip->SetText("SKIP");
    // The same panel is opened a second time, so stopping time must happen on each switch-on and
    // not just at creation.
    rig.panel->GetGameObject().SetActive(true);
    EXPECT_EQ(skip->GetText(), "SKIP");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    rig.panel->GetGameObject().SetActive(false);
}

TEST_F(SettingsScreensTest, ThePauseShowsTheLevelsSettingsAndKeepsMasterOffSilent) {
    designer.masterVolume = false;
    ASSERT_TRUE(PlayerDataManager::SetSettings(designer));
    MakeLevelOwner();
    engine.RunFrames(1);
    // The level owner has already silenced the music because master is off; without that, the
    // check after opening the pause would prove nothing.
    ASSERT_FALSE(levelMusic->GetEnabled());
    PanelRig<PauseManager> rig = MakePanel<PauseManager>();
    // The slider still shows 0.8 with master off, because a level and its switch are separate
    // values.
    EXPECT_FLOAT_EQ(rig.master->GetValue(), 0.8f);
    EXPECT_EQ(Painted(*rig.panel, rig.masterSwitch), false);
    EXPECT_EQ(Painted(*rig.panel, rig.musicSwitch), true);
    EXPECT_EQ(Painted(*rig.panel, rig.autoFire), false) << "the auto-fire switch shows the record on opening";
    // With the same record the menu's panel enables both sources; the pause panel must leave them
    // silent although their own switches show on.
    EXPECT_FALSE(levelMusic->GetEnabled());
    EXPECT_FALSE(levelEffects->GetEnabled());
    // Master on again: both sound.
    rig.panel->SetMaster();
    EXPECT_TRUE(levelMusic->GetEnabled());
    EXPECT_TRUE(levelEffects->GetEnabled());
    // Closing writes the settings, so the next level starts with them.
    rig.panel->GetGameObject().SetActive(false);
    EXPECT_TRUE(StoredSettings()->masterVolume);
}

TEST_F(SettingsScreensTest, ThePauseAutoFireSwitchWritesThePreferenceBeforeTheRecordsCopyIt) {
    // Preference and record start out both on, so the first press is a true change for each of
    // them.
    engine::Preferences::SetInt(Keys::AutoFireEnabled, 1);
    designer.AutoFire = true;
    ASSERT_TRUE(PlayerDataManager::SetSettings(designer));
    MakeLevelOwner();
    engine.RunFrames(1);
    PanelRig<PauseManager> rig = MakePanel<PauseManager>();

    // The level owner copies the preference into the records and ignores its argument. The panel
    // therefore has to write the new 0 first; in the other order the old 1 would be copied and the
    // records would stay on.
    rig.panel->SetAutoFire();
    EXPECT_EQ(engine::Preferences::GetInt(Keys::AutoFireEnabled), 0);
    EXPECT_FALSE(asset.GlobalData.AutoFire);
    EXPECT_FALSE(SaveManager::Load().iSAutoFireEnabled);
    EXPECT_EQ(Painted(*rig.panel, rig.autoFire), false);
    rig.panel->SetAutoFire();
    EXPECT_EQ(engine::Preferences::GetInt(Keys::AutoFireEnabled), 1);
    EXPECT_TRUE(asset.GlobalData.AutoFire);
    EXPECT_TRUE(SaveManager::Load().iSAutoFireEnabled);
    EXPECT_EQ(Painted(*rig.panel, rig.autoFire), true);
    rig.panel->GetGameObject().SetActive(false);
}

TEST_F(SettingsScreensTest, SkippingWaitsForTheRewardedAdvertisementToClose) {
    PanelRig<PauseManager> rig = MakePanel<PauseManager>();
    rig.panel->SkipLevel(); // no ads manager: nothing happens
    RecordingLinks links;
    GameLinks::Register<IRewardedAds>(links);
    // The advertisement and the skip are registered as separate services, so one can be withdrawn
    // later while the other stays.
    GameLinks::Register<ILevelSkip>(links);
    rig.panel->SkipLevel();
    // Calling an empty std::function throws, so the test stops here if no callback was handed
    // over.
    ASSERT_TRUE(links.pendingClose);
    EXPECT_EQ(links.skips, 0);
    engine::GameObject::Destroy(&rig.panel->GetGameObject()); // the panel may be gone when the ad closes
    engine.RunFrames(1);
    // The panel is destroyed by now, so the callback must do its work without touching it.
    links.pendingClose();
    EXPECT_EQ(links.skips, 1);
    // Withdrawing the service between two calls shows that the callback looks it up when it runs
    // and does not keep a pointer from the time of the request.
    GameLinks::Unregister<ILevelSkip>(links);
    links.pendingClose(); // no game manager any more: nothing
    EXPECT_EQ(links.skips, 1);
    // The links object is a local of this test, so it must be withdrawn before it goes out of
    // scope.
    GameLinks::Unregister<IRewardedAds>(links);
}

TEST_F(SettingsScreensTest, TheFourPauseTogglesFlipTheirOwnPreferenceAndImages) {
    struct Case {
        std::string_view key;
        // Pointers to members let one loop drive four different methods and their image handles on
        // the same panel.
        void (PauseManager::*toggle)();
        engine::Handle<engine::Image> PauseManager::*on;
        engine::Handle<engine::Image> PauseManager::*off;
    };
    const Case cases[] = {
        {Keys::AutoFire, &PauseManager::ToggleAutoShoot, &PauseManager::autoShootOnToggle,
         &PauseManager::autoShootOffToggle},
        {Keys::AutoAim, &PauseManager::ToggleAutoAim, &PauseManager::autoAimOnToggle, &PauseManager::autoAimOffToggle},
        {Keys::Music, &PauseManager::ToggleMusic, &PauseManager::musicOnToggle, &PauseManager::musicOffToggle},
        {Keys::MasterVolume, &PauseManager::ToggleMasterVolume, &PauseManager::masterVolumeOnToggle,
         &PauseManager::masterVolumeOffToggle},
    };
    PanelRig<PauseManager> rig = MakePanel<PauseManager>();
    PauseManager& pause = *rig.panel;
    for (const Case& c : cases) {
        // Each case gets a fresh pair of images, so a toggle that changed another toggle's images
        // would leave its own pair wrong.
        engine::Image* on = engine::GameObject::Create("On")->AddComponent<engine::Image>();
        engine::Image* off = engine::GameObject::Create("Off")->AddComponent<engine::Image>();
        // The dot binds tighter than the pointer-to-member operator, so this reads c.on first. The
        // calls below need parentheses because a call binds tighter still.
        pause.*c.on = on;
        pause.*c.off = off;
        (pause.*c.toggle)(); // absent reads 0: on
        EXPECT_EQ(engine::Preferences::GetInt(c.key), 1) << c.key;
        EXPECT_TRUE(on->GetEnabled()) << c.key;
        EXPECT_FALSE(off->GetEnabled()) << c.key;
        (pause.*c.toggle)();
        EXPECT_EQ(engine::Preferences::GetInt(c.key), 0) << c.key;
        EXPECT_FALSE(on->GetEnabled()) << c.key;
        EXPECT_TRUE(off->GetEnabled()) << c.key;
        // From 5 the toggle must go to 0: it tests for any value but 0 and does not compare with
        // 1.
        engine::Preferences::SetInt(c.key, 5); // any value but 0 counts as on
        (pause.*c.toggle)();
        EXPECT_EQ(engine::Preferences::GetInt(c.key), 0) << c.key;
    }
    EXPECT_FALSE(engine::Preferences::HasKey(Keys::AutoFireEnabled)) << "the auto-shoot toggle is not auto fire";
    pause.GetGameObject().SetActive(false);
}

// ---------------------------------------------------------------- small controls

TEST_F(SettingsScreensTest, TabsColourTheSelectedButtonAndShowOnlyItsPanel) {
    auto* tabs = engine::GameObject::Create("Tabs")->AddComponent<SettingsPanelHandler>();
    tabs->selectedColor = engine::Color::Green();
    tabs->nonselectedColor = engine::Color::Red();
    std::vector<engine::Image*> buttons;
    std::vector<engine::GameObject*> panels;
    for (int i = 0; i < 3; ++i) {
        buttons.push_back(engine::GameObject::Create("Tab")->AddComponent<engine::Image>());
        panels.push_back(engine::GameObject::Create("Page"));
        // Button and page share an index, and that index is what SwitchSelectedButtonColor
        // receives.
        tabs->button.emplace_back(buttons.back());
        tabs->panel.emplace_back(panels.back());
    }
    tabs->SwitchSelectedButtonColor(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i]->color, i == 1 ? engine::Color::Green() : engine::Color::Red()) << i;
        EXPECT_EQ(panels[i]->GetActiveSelf(), i == 1) << i;
    }
    // A panel list shorter than the buttons (a designer slip) is walked to its own end.
    tabs->panel.pop_back();
    // Three buttons now face two pages. Index 2 still colours the last button, has no page to
    // show, and must hide page 1, which was open.
    tabs->SwitchSelectedButtonColor(2);
    EXPECT_EQ(buttons[2]->color, engine::Color::Green());
    EXPECT_FALSE(panels[1]->GetActiveSelf());
}

TEST_F(SettingsScreensTest, AStepButtonMovesItsSliderOnlyFromInsideZeroToOne) {
    struct Case {
        float start, step, expected;
    };
    // In the first case 0.95 + 0.1 gives 1.05, which the slider holds at 1.0. In the last, 1.05 -
    // 0.1 would give 0.95, but the start is outside the range, so the value stays.
    const Case cases[] = {
        {0.95f, 0.1f, 1.0f},   // to the slider's maximum
        {0.5f, -0.1f, 0.4f},   // down
        {0.05f, -0.1f, 0.0f},  // to its minimum
        {1.05f, -0.1f, 1.05f}, // outside [0, 1]: nothing
    };
    auto* control = engine::GameObject::Create("Step")->AddComponent<SoundButtonControl>();
    auto* slider = engine::GameObject::Create("Slider")->AddComponent<engine::Slider>();
    control->slider = slider;
    for (const Case& c : cases) {
        // The range is widened to 2 for the start of 1.05; a slider that ends at 1 would clamp it
        // and the case would begin inside the range.
        ASSERT_TRUE(slider->SetRange(0.0f, c.start > 1.0f ? 2.0f : 1.0f));
        slider->SetValue(c.start);
        control->ChangeValue(c.step);
        // Sums such as 0.5 - 0.1 are rounded in float, so the result is compared with a small
        // tolerance.
        EXPECT_NEAR(slider->GetValue(), c.expected, 1e-6f) << c.start << " " << c.step;
    }
}

TEST_F(SettingsScreensTest, AButtonSoundPlaysItsSourcesClipOnce) {
    auto* sounds = engine::GameObject::Create("Button")->AddComponent<ButtonSounds>();
    sounds->playButtonSound(); // no source: nothing
    sounds->source = menuEffects;
    sounds->playButtonSound(); // no clip: nothing
    // The clip belongs to the audio source and not to the button, so setting it there is enough
    // for the third press to sound.
    menuEffects->clip = Clip("Click");
    sounds->playButtonSound();
    EXPECT_EQ(OneShots(*menuEffects), 1);
}

TEST_F(SettingsScreensTest, ThePlaylistPlaysEachClipForItsOwnLengthAndWraps) {
    engine::GameObject* go = engine::GameObject::Create("Music");
    go->SetActive(false);
    auto* music = go->AddComponent<BackgroundMusic>();
    music->backgroundAudioSource = menuMusic;
    // The null entry at index 1 is skipped with a warning, so B follows A directly and three clips
    // take turns.
    music->listOfAudioClips = {Clip("A", 0.5f), nullptr, Clip("B", 1.0f), Clip("C", 0.25f)};
    go->SetActive(true);
    engine.RunFrames(1);
    // The loop keeps the source sounding if the switch to the next clip comes a little after the
    // clip's end.
    EXPECT_TRUE(menuMusic->loop);
    ASSERT_NE(menuMusic->clip, nullptr);

    // Which clip sounds at each frame, and when it changes (60 frames a second).
    std::vector<std::pair<std::string, double>> changes{{menuMusic->clip->name, engine::Time::ScaledTime()}};
    // The four intervals last 0.5 + 1.0 + 0.25 + 0.5 = 2.25 s, about 135 frames, so the limit of
    // 240 leaves room and still ends the loop if the playlist stalls.
    for (int frame = 0; frame < 240 && changes.size() < 5; ++frame) {
        engine.RunFrames(1);
        // Changes are recognised by name, which works because neighbouring clips in this list have
        // different names.
        if (menuMusic->clip->name != changes.back().first)
            changes.emplace_back(menuMusic->clip->name, engine::Time::ScaledTime());
        EXPECT_TRUE(menuMusic->IsPlaying());
    }
    // The loops below index five entries, so a shorter list has to stop the test here.
    ASSERT_EQ(changes.size(), 5u);
    const char* order[] = {"A", "B", "C", "A", "B"};
    const float lengths[] = {0.5f, 1.0f, 0.25f, 0.5f};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(changes[i].first, order[i]) << i;
    // Five changes give four intervals. A switch can fall only on a frame, so each interval may be
    // off by one and a half frames, 0.025 s.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(changes[i + 1].second - changes[i].second, lengths[i], 1.5 / 60.0) << i;
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "clip 1 is missing"));

    // No clips: nothing plays and nothing is scheduled.
    engine::GameObject* empty = engine::GameObject::Create("Empty playlist");
    empty->SetActive(false);
    auto* quiet = empty->AddComponent<BackgroundMusic>();
    quiet->backgroundAudioSource = menuEffects;
    empty->SetActive(true);
    engine.RunFrames(1);
    EXPECT_FALSE(quiet->IsInvoking());
    EXPECT_FALSE(menuEffects->IsPlaying());
}

// The playlist's switch comes in game time, the sound runs in real time: after a pause the switch comes late, and a
// loop that is started over there would jump back in the music.
TEST_F(SettingsScreensTest, ThePlaylistLetsALoopThatPlaysItsClipRunOnThroughAPause) {
    engine::GameObject* go = engine::GameObject::Create("Music");
    go->SetActive(false);
    auto* music = go->AddComponent<BackgroundMusic>();
    music->backgroundAudioSource = menuMusic;
    // With a single clip the playlist's next clip is the one already playing, which is the case
    // where a restart would be heard.
    music->listOfAudioClips = {Clip("Loop", 0.5f)};
    go->SetActive(true);
    engine.RunFrames(1);
    ASSERT_TRUE(menuMusic->IsPlaying());
    engine::Time::SetTimeScale(0.0f); // 0.2 s of pause: the sound goes on, the switch waits
    // At 60 frames a second these 12 frames are 0.2 s of real time, while game time stands still.
    engine.RunFrames(12);
    engine::Time::SetTimeScale(1.0f);
    engine.RunFrames(32); // the switch has come, 0.2 s after the loop's end
    ASSERT_TRUE(menuMusic->IsPlaying());
    // The sound has run 1 + 12 + 32 = 45 frames, or 0.75 s, which is 0.25 s into the second round
    // of the 0.5 s clip. A restart at the late switch would leave it near 0.05 s, well outside the
    // tolerance.
    EXPECT_NEAR(menuMusic->GetTime(), std::fmod(45.0f / 60.0f, 0.5f), 1.5f / 60.0f) << "the loop was not restarted";
}

// The music switched off in the settings stays silent under the playlist, and is heard at once when switched on.
TEST_F(SettingsScreensTest, SwitchedOffMusicTakesThePlaylistsClipAndPlaysItWhenSwitchedOn) {
    asset.GlobalData.musicVolume = false;
    menuMusic->loop = true;
    // No settings file exists, so the owner stores the asset's record with the music off, reads it
    // back and silences the source.
    MakeSettingsManager();
    EXPECT_FALSE(menuMusic->GetEnabled()) << "the owner applies the stored switch";
    engine::GameObject* go = engine::GameObject::Create("Music");
    // The object is already active here, so the fields are set after creation; that is early
    // enough because the playlist begins in the frames run below.
    auto* music = go->AddComponent<BackgroundMusic>();
    music->backgroundAudioSource = menuMusic;
    music->listOfAudioClips = {Clip("Theme", 2.0f)};
    engine.RunFrames(2);
    EXPECT_FALSE(menuMusic->IsPlaying());
    // The playlist hands its clip to the silenced source anyway, so that switching the music on
    // later has something to play.
    ASSERT_NE(menuMusic->clip, nullptr);
    EXPECT_EQ(menuMusic->clip->name, "Theme");
    EXPECT_EQ(log.Messages(engine::LogType::Warning), std::vector<std::string>{}) << "a silenced source is no fault";

    const PanelRig<SettingsUIHandler> rig = MakePanel<SettingsUIHandler>();
    EXPECT_EQ(Painted(*rig.panel, rig.musicSwitch), false);
    rig.panel->SetMusic();
    // No frame runs between the press and this check, so the sound must begin within SetMusic
    // itself.
    EXPECT_TRUE(menuMusic->IsPlaying()) << "heard as soon as its switch is on";
    rig.panel->SetMusic();
    EXPECT_FALSE(menuMusic->IsPlaying());
    rig.panel->SetMaster(); // master off and on again: the music's own switch is still off
    rig.panel->SetMaster();
    // Master on enables the music source regardless of the music's own switch; this call applies
    // the record again and has to silence it.
    rig.panel->SetDefaultSettings();
    EXPECT_FALSE(menuMusic->GetEnabled());
    EXPECT_FALSE(menuMusic->IsPlaying());
}

} // namespace
} // namespace Quorvane::test
