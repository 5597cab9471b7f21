#pragma once
// The gameplay scene's manager: it reads which level to play, drives the briefing, start, pause, completion,
// failure, revive, restart, next level, level skip and return to the menu, shows the head-shot and sentry badges
// and mirrors the in-level auto-fire toggle.
//
// Every change of state is announced through CurrentGameStateDelegate with a LevelSwitchData and then stored in the
// shared GamePlayData asset. The manager does not check the current state before a change: each operation
// announces its state whenever it is called.
//
// Levels are addressed by their 0-based index into the level table and into levelsSpawnPoints; the preference
// "CurrentLevel" holds that index. The ads manager is reached through ILevelAds (level/FrontendLinks.h); with none
// registered every banner and interstitial step is skipped and the flows continue directly. When an interstitial
// shown here closes, the ads manager calls StartLoadingNextLevel ("AdIntertialShown" 1) or LoadingMenu (2) on
// GameManager::instance.
//
// Registered with the current engine while enabled as IGameFlow (the toolkit's player death and enemy health) and
// ILevelSkip (the pause screen's rewarded skip).

#include "level/Flow/GamePlayData.h"
#include "level/Flow/LevelSwitchData.h"

#include "gamedata/records/GlobalGameData.h"
#include "gamedata/save/ISaveable.h"
#include "gamedata/settings/GameLinks.h"

#include "foundation/GameContract/GameContract.h"

#include "platform/core/Behaviour.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/serialization/AssetRef.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class AsyncOperation;
class Button;
class Camera;
class GameObject;
class Image;
class Text;
class Toggle;
} // namespace engine

class GameplaySoundsController;

namespace Quorvane {

class LevelManager;
class ModeAllLevels;
class ObjectiveManager;
class OffScreenIndicator;

class GameManager : public engine::Behaviour,
                    public VeloranFPSRuntime::GameContract::IGameFlow,
                    public ILevelSkip,
                    public ISaveable {
public:
    /// The multicast announcement of a state change; handlers take the record (named playData) by value.
    using GameStateDelegate = engine::Event<LevelSwitchData>;

    /// The state GameManager hands to the object state save.
    struct SaveData {
        std::int32_t CurrentLevelNo = 0; ///< 0-based index of the level being played

        /// Registers the record and its field.
        static void RegisterType();
    };

    /// The gameplay scene in the build list, and the menu scene by name.
    static constexpr int kGameplaySceneIndex = 2;
    static constexpr std::string_view kMenuSceneName = "Menu";

    /// The live manager of the current engine: taken by the first manager created while no live one exists; a
    /// later one leaves it unchanged. A destroyed manager reads empty, so the next scene's one takes the place.
    static inline engine::PerEngine<engine::Handle<GameManager>> instance;

    // Designer-set references.
    engine::AssetRef<GamePlayData> CurrentGamePlayData;            ///< the shared state asset
    engine::AssetRef<GlobalGameData> GlobalDataValues;             ///< the live settings record
    engine::Handle<engine::GameObject> loadingpannel;              ///< shown when a reload of the scene begins
    engine::Handle<engine::Image> LoadingBar;                      ///< fill shows the reload's progress
    engine::Handle<engine::GameObject> HeadShotImg;                ///< head-shot badge
    engine::Handle<engine::GameObject> SentryWreckImg;             ///< sentry-destroyed badge
    std::vector<engine::Handle<engine::GameObject>> AutoFireImg;   ///< [0] shown while auto fire is on, [1] while off
    engine::Handle<engine::Toggle> AutoFireToggle;                 ///< the in-level auto-fire switch
    engine::Handle<engine::Text> loadingPercentageTxt;             ///< the reload's percentage
    engine::Handle<engine::Button> nextButton;                     ///< next-level button of the result screen
    engine::AssetRef<ModeAllLevels> modeAllLevels;                 ///< the level table
    std::vector<engine::AssetRef<LevelManager>> levelsSpawnPoints; ///< one level template per level, table order
    engine::Handle<ObjectiveManager> objectiveManager;             ///< the scene's objective manager
    engine::Handle<OffScreenIndicator> offscreenIndicator;         ///< driver of the off-screen target indicators
    engine::Handle<engine::GameObject> offscreenIndicatorObjects;  ///< parent of the indicator graphics
    engine::Handle<GameplaySoundsController> settingsManager;      ///< the level's sound-settings component

    // Run-time state.
    std::int32_t currentLevelNo = 0;                       ///< 0-based index of the level being played
    std::shared_ptr<engine::AsyncOperation> asyncOpration; ///< the scene reload in progress
    GameStateDelegate CurrentGameStateDelegate;            ///< announcement of state changes
    engine::Handle<LevelManager> levelManager;             ///< the instantiated level (from StartGame)
    bool isCompleted = false;                              ///< the level was completed: a later failure is ignored

    /// Takes instance when none is live; "HeadShot" = 0; the first-run rule ("FirstTime" not 1: "CurrentLevel" =
    /// 0, "FirstTime" = 1); reads "CurrentLevel" into currentLevelNo; clears isCompleted.
    void Awake() override;
    /// Registers IGameFlow and ILevelSkip with the current engine.
    void OnEnable() override;
    /// Takes both registrations back.
    void OnDisable() override;
    /// Subscribes GameStataManager, schedules DisplayMission after 0.3 s, builds the level's objectives and hides
    /// the banner.
    void Start() override;
    /// The badges: a "HeadShot" or "SentryDestroyed" flag of 1 shows its badge for 0.5 s and is set back to 0.
    void Update() override;

    /// Applies the first-run rule and returns "CurrentLevel".
    std::int32_t GetCurrentLevelNumber();
    /// Adds GameStataManager to CurrentGameStateDelegate.
    void SubscribeEvent();
    /// Schedules DisplayMission by name after 0.3 s.
    void GameLoaded();
    /// Announces Objective; shows the medium-rectangle banner (position index 1).
    void DisplayMission();
    /// Hides the banner, announces GamePlay, instantiates levelsSpawnPoints[currentLevelNo] at the origin and
    /// keeps its LevelManager, then GetPlayerSetting. An index outside the templates logs an error and
    /// instantiates nothing.
    void StartGame();
    /// Syncs the settings from "AutoFireEnabled" and shows the matching auto-fire image and toggle state.
    void GetPlayerSetting();
    /// Stores the toggle in "AutoFireEnabled" (1 on, 0 off), then syncs the settings and shows the images.
    void AutoFire();
    /// Announces Pause; shows the medium-rectangle banner.
    void PauseGame();
    /// Hides the banner; announces GamePlay; shows the auto-fire image and toggle state of "AutoFireEnabled" (the
    /// pause screen may have changed it); restarts the off-screen indicators.
    void ResumeGame();
    /// Announces Loading and reloads the scene (same level).
    void GameRestart();
    /// Shows loadingpannel and starts the reload routine LoadScene.
    void ReloadScene();
    /// Marks completion, schedules ShowLevelCompletionPanel after 3 s, stops the indicators, counts the win and
    /// shows the medium-rectangle banner.
    void LevelCompleted();
    /// Announces Complete; on the last level of the table the next button's object is deactivated.
    void ShowLevelCompletionPanel();
    /// From level index 0 (or less) straight on; otherwise with a loaded interstitial it is shown first and
    /// "AdIntertialShown" = 1 (the ads manager then calls StartLoadingNextLevel); else StartLoadingNextLevel.
    void LoadNextLevel();
    /// On the last level nothing; else "CurrentLevel" + 1, announces Loading, loads the next level's objectives
    /// and reloads the scene.
    void StartLoadingNextLevel();
    /// The level failed: announces Fail and stops the indicators, unless the level was completed.
    void LevelFailed() override;
    /// The pause screen's skip: the same as LoadNextLevel.
    void LevelSkip() override;
    /// Announces Revive.
    void RevivePanel();
    /// Announces GamePlay (the player's health and the counters are left as they are).
    void ReviveRewarded();
    /// As LoadNextLevel, for the menu: "AdIntertialShown" = 2 when an interstitial is shown first.
    void LoadMenu();
    /// Hides the banner, announces Loading (1 s), loads the "Menu" scene and shows the small banner.
    void LoadingMenu();
    /// Announces None (1 s) and shows the briefing again after 0.3 s.
    void GameReset();
    /// Announces playData through the delegate without storing the state.
    void SwitchGameState(LevelSwitchData playData);
    /// The delegate's first subscriber; it does nothing.
    void GameStataManager(LevelSwitchData playData);
    /// Hands the camera to the off-screen indicator driver when one is set.
    void SetMainCameraDependecy(engine::Camera* camera);
    /// Hide the badges (called by name 0.5 s after they are shown).
    void RemoveHeadBadge();
    void RemoveSentryBadge();
    /// The 0-based index of the level being played.
    std::int32_t CurrentLevelNo() const { return currentLevelNo; }

    /// The state the shared asset holds (None without one).
    GameState GetCurrentGameState() const override;

    /// {"CurrentLevelNo": currentLevelNo}.
    engine::Json SaveState() const override;
    /// Takes CurrentLevelNo out of a saved SaveData; anything else throws std::invalid_argument and leaves
    /// currentLevelNo unchanged.
    void LoadState(const engine::Json& state) override;

    /// Registers the component, its fields and its methods callable by name.
    static void RegisterType();

private:
    /// Announces the record through the delegate (when it has subscribers), then stores its state in the asset.
    void Announce(LevelSwitchData playData);
    /// The reload routine.
    engine::Routine LoadScene();
    /// The number of rows of the level table (0 without one).
    std::int32_t LevelCount() const;
    /// Shows the interstitial when one is loaded and marks `pending` in "AdIntertialShown"; false when none was
    /// shown (no ads manager, nothing loaded).
    bool ShowInterstitialFirst(std::int32_t pending);
    void StopIndicators();
    void ShowAutoFireImage(bool on);
    /// The toggle (without its callback) and the images show "AutoFireEnabled".
    void ShowStoredAutoFire();
};

} // namespace Quorvane
