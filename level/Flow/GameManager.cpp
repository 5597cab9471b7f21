/*
 * Runs one level from briefing to result screen, each step announcing a state and then doing its
 * own side work. Awake picks the level index, Start builds the objectives and schedules the
 * briefing, and StartGame instantiates the level template. The stored "CurrentLevel" outlives the
 * scene while currentLevelNo lives only as long as this object, so moving on means raising the
 * preference and reloading the same scene, whose manager reads it again. Badges, auto fire and a
 * pending interstitial also travel through preferences.
 */
#include "level/Flow/GameManager.h"

#include "level/FrontendLinks.h"
#include "level/Indicators/OffScreenIndicator.h"
#include "level/Objectives/ModeAllLevels.h"
#include "level/Objectives/ObjectiveManager.h"
#include "level/Spawning/LevelManager.h"

#include "gamedata/PreferenceKeys.h"
#include "gamedata/managers/GamePlayDataManager.h"
#include "gamedata/settings/GameplaySoundsController.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/NumberText.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/render/camera/Camera.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/HandleSetters.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/controls/ToggleGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Quorvane {

namespace {

namespace Keys = PreferenceKeys;
using engine::Preferences;
using VeloranFPSRuntime::GameContract::GameContracts;
using VeloranFPSRuntime::GameContract::IGameFlow;

/// "If an ads manager exists": the registered one, or nullptr.
ILevelAds* Ads() {
    return GameLinks::Find<ILevelAds>();
}

void HideBanner() {
    if (ILevelAds* ads = Ads()) ads->HideBanner();
}

/// The medium rectangle, where the briefing, the pause screen and the result screen show it.
void ShowMediumBanner() {
    if (ILevelAds* ads = Ads()) ads->ShowAdmobBanner(BannerAdType::MEDIUM_RECTANGE, 1);
}

// Null when no engine is current; both users, LoadScene and LoadingMenu, test for that before they
// load anything.
engine::SceneManager* Scenes() {
    engine::Engine* current = engine::Engine::Current();
    return current ? &current->GetSceneManager() : nullptr;
}

} // namespace

void GameManager::Awake() {
    engine::Handle<GameManager>& live = instance.Get();
    if (!live) live = this;
    // Preferences outlive the scene, so a flag left at 1 by an earlier level would otherwise show
    // the badge in the first Update.
    Preferences::SetInt(Keys::HeadShot, 0);
    currentLevelNo = GetCurrentLevelNumber();
    isCompleted = false;
}

void GameManager::OnEnable() {
    GameContracts::Register<IGameFlow>(*this);
    GameLinks::Register<ILevelSkip>(*this);
}

void GameManager::OnDisable() {
    GameContracts::Unregister<IGameFlow>(*this);
    GameLinks::Unregister<ILevelSkip>(*this);
}

void GameManager::Start() {
    SubscribeEvent();
    // This only schedules the briefing, so the objectives built on the next line are in place
    // before Objective is announced.
    GameLoaded();
    if (ObjectiveManager* objectives = objectiveManager.Get()) objectives->InitializeObjectiveManager(currentLevelNo);
    HideBanner();
}

std::int32_t GameManager::GetCurrentLevelNumber() {
    // The very first game starts at the first level, whatever the level select may have left.
    if (Preferences::GetInt(Keys::FirstTime) != 1) {
        Preferences::SetInt(Keys::CurrentLevel, 0);
        // Without this mark every scene load would count as the first game and fall back to level
        // 0, undoing the step StartLoadingNextLevel made. Example: "FirstTime" 0 and
        // "CurrentLevel" 3 give 0; with "FirstTime" 1 the same call gives 3.
        Preferences::SetInt(Keys::FirstTime, 1);
    }
    return Preferences::GetInt(Keys::CurrentLevel);
}

void GameManager::SubscribeEvent() {
    CurrentGameStateDelegate.Add(*this, &GameManager::GameStataManager);
}

void GameManager::GameLoaded() {
    Invoke("DisplayMission", 0.3f);
}

// Subscribers run before the asset is written. During a pause, for instance, a handler that asks
// GetCurrentGameState still gets the state before it and must take Pause from playData. If a
// handler announces a further state itself, the outer call stores its own state last.
void GameManager::Announce(LevelSwitchData playData) {
    if (CurrentGameStateDelegate.Count() > 0) CurrentGameStateDelegate.Raise(playData);
    if (GamePlayData* data = CurrentGamePlayData.Get()) data->CurrentGameState = playData.StateId;
}

// The asset is not touched, so GetCurrentGameState goes on returning the state of the last
// Announce.
void GameManager::SwitchGameState(LevelSwitchData playData) {
    if (CurrentGameStateDelegate.Count() > 0) CurrentGameStateDelegate.Raise(playData);
}

void GameManager::GameStataManager(LevelSwitchData) {}

GameState GameManager::GetCurrentGameState() const {
    const GamePlayData* data = CurrentGamePlayData.Get();
    return data ? data->CurrentGameState : GameState::None;
}

void GameManager::DisplayMission() {
    Announce({GameState::Objective, 0.0f, true});
    ShowMediumBanner();
}

void GameManager::StartGame() {
    HideBanner();
    // Raised before the level is instantiated, so on the first start a GamePlay handler cannot
    // count on levelManager being set.
    Announce({GameState::GamePlay, 0.0f, true});
    // With 5 templates the indexes 0 to 4 pass. An index of -1 or 5, and an empty reference inside
    // the range, all give null and end in the error branch, after which the player's settings are
    // still applied.
    const LevelManager* level =
        currentLevelNo >= 0 && static_cast<std::size_t>(currentLevelNo) < levelsSpawnPoints.size()
            ? levelsSpawnPoints[static_cast<std::size_t>(currentLevelNo)].Get()
            : nullptr;
    if (!level) {
        engine::Log::Error("GameManager on '{0}': levelsSpawnPoints has no level template for level index {1} ({2} "
                           "templates); no level is started.",
                           GetGameObject().GetName(), currentLevelNo, levelsSpawnPoints.size());
    } else {
        engine::GameObject* copy =
            engine::GameObject::Instantiate(level->GetGameObject(), engine::Vector3{}, engine::Quaternion::Identity());
        // Points at the copy's component, not the template's; it stays empty when instantiation
        // yields no object.
        levelManager = copy ? copy->GetComponent<LevelManager>() : nullptr;
    }
    GetPlayerSetting();
}

// Each entry is guarded by its own size test, so a list with one image switches just the "on"
// image and an empty list does nothing.
void GameManager::ShowAutoFireImage(bool on) {
    if (AutoFireImg.size() > 0) SetActive(AutoFireImg[0], on);
    if (AutoFireImg.size() > 1) SetActive(AutoFireImg[1], !on);
}

void GameManager::ShowStoredAutoFire() {
    const bool on = Preferences::GetInt(Keys::AutoFireEnabled) == 1;
    // The toggle follows too, without its callback: a toggle left in its scene state would take the player's
    // first press to reach the state its image already shows.
    if (engine::Toggle* toggle = AutoFireToggle.Get()) toggle->SetIsOnWithoutNotify(on);
    ShowAutoFireImage(on);
}

void GameManager::GetPlayerSetting() {
    const bool on = Preferences::GetInt(Keys::AutoFireEnabled) == 1;
    if (GameplaySoundsController* sounds = GameplaySoundsController::Instance.Get().Get()) sounds->SetAutoFire(on);
    ShowStoredAutoFire();
}

void GameManager::AutoFire() {
    const engine::Toggle* toggle = AutoFireToggle.Get();
    // A missing toggle counts as off, so 0 is stored.
    const bool on = toggle && toggle->GetIsOn();
    // The preference first: the sound controller copies it into the settings and statistics records.
    Preferences::SetInt(Keys::AutoFireEnabled, on ? 1 : 0);
    if (GameplaySoundsController* sounds = GameplaySoundsController::Instance.Get().Get()) sounds->SetAutoFire(on);
    ShowAutoFireImage(on);
}

void GameManager::Update() {
    if (Preferences::GetInt(Keys::HeadShot) == 1) {
        SetActive(HeadShotImg, true);
        // Cleared in the same pass; otherwise each following frame would find 1 again, show the
        // badge anew and schedule another removal.
        Preferences::SetInt(Keys::HeadShot, 0);
        Invoke("RemoveHeadBadge", 0.5f);
    }
    if (Preferences::GetInt(Keys::SentryDestroyed) == 1) {
        SetActive(SentryWreckImg, true);
        Preferences::SetInt(Keys::SentryDestroyed, 0);
        Invoke("RemoveSentryBadge", 0.5f);
    }
}

void GameManager::RemoveHeadBadge() {
    SetActive(HeadShotImg, false);
}

void GameManager::RemoveSentryBadge() {
    SetActive(SentryWreckImg, false);
}

void GameManager::PauseGame() {
    Announce({GameState::Pause, 0.0f, true});
    ShowMediumBanner();
}

void GameManager::ResumeGame() {
    HideBanner();
    Announce({GameState::GamePlay, 0.0f, true});
    // The pause screen has its own auto-fire switch: the level's toggle shows what the player chose there.
    ShowStoredAutoFire();
    // Completion and failure switched the indicator graphics off with their driver.
    SetActive(offscreenIndicatorObjects, true);
    if (OffScreenIndicator* indicators = offscreenIndicator.Get()) {
        indicators->GetGameObject().SetActive(true);
        indicators->StartIndicators();
    }
}

void GameManager::StopIndicators() {
    if (OffScreenIndicator* indicators = offscreenIndicator.Get()) indicators->StopIndicators();
}

// "CurrentLevel" is left alone, so the reloaded scene's manager reads the same index and plays the
// same level.
void GameManager::GameRestart() {
    Announce({GameState::Loading, 0.0f, true});
    ReloadScene();
}

void GameManager::ReloadScene() {
    SetActive(loadingpannel, true);
    StartRoutine(LoadScene());
}

// Runs as a routine, one loop pass per frame, and ends early when there is no engine or the load
// could not be started.
engine::Routine GameManager::LoadScene() {
    engine::SceneManager* scenes = Scenes();
    if (!scenes) co_return;
    asyncOpration = scenes->LoadSceneAsync(scenes->GetActiveScene().GetBuildIndex());
    if (!asyncOpration) co_return; // the manager has logged the unknown scene
    asyncOpration->allowSceneActivation = false;
    for (bool first = true;; first = false) {
        // The first frame shows the progress with activation held; from the next one the scene may switch.
        if (!first) asyncOpration->allowSceneActivation = true;
        if (asyncOpration->IsDone()) co_return;
        // Scales 0.9 to a full bar and clamps what lies above: progress 0.45 gives a fill of 0.5
        // and the text "50%", while 0.9 and 1.0 both give 100%.
        const float progress = std::clamp(asyncOpration->GetProgress() / 0.9f, 0.0f, 1.0f);
        if (engine::Image* bar = LoadingBar.Get()) bar->SetFillAmount(progress);
        if (engine::Text* text = loadingPercentageTxt.Get())
            text->SetText(engine::NumberText::Shortest(progress * 100.0f) + "%");
        // Hands control back to the engine between passes; without it the loop would never let a
        // frame be drawn.
        co_await engine::NextFrame();
    }
}

std::int32_t GameManager::LevelCount() const {
    const ModeAllLevels* table = modeAllLevels.Get();
    return table ? static_cast<std::int32_t>(table->Levels.size()) : 0;
}

void GameManager::LevelCompleted() {
    // Set at once, not with the panel, so a player death during the 3 s wait cannot turn the win
    // into a failure.
    isCompleted = true;
    Invoke("ShowLevelCompletionPanel", 3.0f);
    StopIndicators();
    // Each call adds a win, so this must be called once per completed level.
    GamePlayDataManager::totalWins.Get() += 1;
    ShowMediumBanner();
}

void GameManager::ShowLevelCompletionPanel() {
    Announce({GameState::Complete, 0.0f, true});
    // The index is 0-based: in a table of 10 rows, index 9 is the last and hides the button.
    if (currentLevelNo + 1 == LevelCount())
        if (engine::Button* next = nextButton.Get()) next->GetGameObject().SetActive(false);
}

void GameManager::LevelFailed() {
    if (isCompleted) return;
    Announce({GameState::Fail, 0.0f, true});
    StopIndicators();
}

// On true both callers return at once. Going on as well would load the scene now and again when
// the interstitial closes.
bool GameManager::ShowInterstitialFirst(std::int32_t pending) {
    ILevelAds* ads = Ads();
    if (!ads || !ads->IsInterstitialAdLoaded()) return false;
    ads->ShowInterstitialAd();
    Preferences::SetInt(Keys::AdIntertialShown, pending);
    return true;
}

void GameManager::LoadNextLevel() {
    // No interstitial after the first level.
    if (Preferences::GetInt(Keys::CurrentLevel) <= 0) {
        HideBanner();
        StartLoadingNextLevel();
        return;
    }
    if (ShowInterstitialFirst(1)) return; // the ads manager continues when it closes
    StartLoadingNextLevel();
}

void GameManager::LevelSkip() {
    LoadNextLevel();
}

void GameManager::StartLoadingNextLevel() {
    // With 10 rows index 8 goes on and index 9 stops. With no table LevelCount is 0, so every
    // index from 0 up stops here.
    if (currentLevelNo + 1 >= LevelCount()) return; // the last level has no next one
    // Must come before the reload, because the new scene's manager takes its level from this
    // value; currentLevelNo here keeps the old index.
    Preferences::SetInt(Keys::CurrentLevel, Preferences::GetInt(Keys::CurrentLevel) + 1);
    Announce({GameState::Loading, 0.0f, true});
    if (ObjectiveManager* objectives = ObjectiveManager::instance.Get()) objectives->LoadObjectivesOfNextLevel();
    ReloadScene();
}

void GameManager::RevivePanel() {
    Announce({GameState::Revive, 0.0f, true});
}

void GameManager::ReviveRewarded() {
    Announce({GameState::GamePlay, 0.0f, true});
}

void GameManager::LoadMenu() {
    if (Preferences::GetInt(Keys::CurrentLevel) <= 0) {
        HideBanner();
        LoadingMenu();
        return;
    }
    if (ShowInterstitialFirst(2)) return; // the ads manager continues when it closes
    LoadingMenu();
}

void GameManager::LoadingMenu() {
    // The ads manager also calls this method directly after an interstitial, so the banner is
    // hidden here and not just in LoadMenu.
    HideBanner();
    Announce({GameState::Loading, 1.0f, false});
    if (engine::SceneManager* scenes = Scenes()) scenes->LoadScene(std::string(kMenuSceneName));
    if (ILevelAds* ads = Ads()) ads->ShowBannerAd(0);
}

// The scene is not reloaded and the level index stays; the asset holds None until DisplayMission
// announces Objective.
void GameManager::GameReset() {
    Announce({GameState::None, 1.0f, true});
    GameLoaded();
}

void GameManager::SetMainCameraDependecy(engine::Camera* camera) {
    // A null camera is ignored, so the indicators are not handed an empty one.
    if (!camera) return;
    if (OffScreenIndicator* indicators = offscreenIndicator.Get()) indicators->InitializeMainCamera(*camera);
}

engine::Json GameManager::SaveState() const {
    return engine::Json{{"CurrentLevelNo", currentLevelNo}};
}

void GameManager::LoadState(const engine::Json& state) {
    const auto field = state.is_object() ? state.find("CurrentLevelNo") : state.end();
    // The order of the tests matters: field is dereferenced only once it is known to point at an
    // entry. {"CurrentLevelNo": 3} is accepted; 3.0 or "3" as the value throws.
    if (!state.is_object() || field == state.end() || !field->is_number_integer())
        throw std::invalid_argument("GameManager: the saved state is not a SaveData {\"CurrentLevelNo\": integer}: " +
                                    state.dump());
    // Changes only this object's index. The preference stays as it was, so the next scene load
    // starts from "CurrentLevel" again.
    currentLevelNo = field->get<std::int32_t>();
}

void GameManager::SaveData::RegisterType() {
    auto t = TESS_REGISTER_TYPE(SaveData, engine::NoBase, Quorvane::GameManager);
    TESS_FIELD(t, CurrentLevelNo);
}

void GameManager::RegisterType() {
    auto t = TESS_REGISTER_TYPE(GameManager, engine::Behaviour, Quorvane);
    // Only the designer-set references are registered as fields; run-time state such as
    // currentLevelNo is left out and is saved through SaveState instead.
    TESS_FIELD(t, CurrentGamePlayData);
    TESS_FIELD(t, GlobalDataValues);
    TESS_FIELD(t, loadingpannel);
    TESS_FIELD(t, LoadingBar);
    TESS_FIELD(t, HeadShotImg);
    TESS_FIELD(t, SentryWreckImg);
    TESS_FIELD(t, AutoFireImg);
    TESS_FIELD(t, AutoFireToggle);
    TESS_FIELD(t, loadingPercentageTxt);
    TESS_FIELD(t, nextButton);
    TESS_FIELD(t, modeAllLevels);
    TESS_FIELD(t, levelsSpawnPoints);
    TESS_FIELD(t, objectiveManager);
    TESS_FIELD(t, offscreenIndicator);
    TESS_FIELD(t, offscreenIndicatorObjects);
    TESS_FIELD(t, settingsManager);
    // Invoke finds its targets by these names. DisplayMission, ShowLevelCompletionPanel,
    // RemoveHeadBadge and RemoveSentryBadge are scheduled by string in this class, so renaming one
    // means changing its string too.
    TESS_METHOD(t, DisplayMission);
    TESS_METHOD(t, StartGame);
    TESS_METHOD(t, AutoFire);
    TESS_METHOD(t, PauseGame);
    TESS_METHOD(t, ResumeGame);
    TESS_METHOD(t, GameRestart);
    TESS_METHOD(t, ReloadScene);
    TESS_METHOD(t, LevelCompleted);
    TESS_METHOD(t, ShowLevelCompletionPanel);
    TESS_METHOD(t, LoadNextLevel);
    TESS_METHOD(t, StartLoadingNextLevel);
    TESS_METHOD(t, LevelFailed);
    TESS_METHOD(t, LevelSkip);
    TESS_METHOD(t, RevivePanel);
    TESS_METHOD(t, ReviveRewarded);
    TESS_METHOD(t, LoadMenu);
    TESS_METHOD(t, LoadingMenu);
    TESS_METHOD(t, GameReset);
    TESS_METHOD(t, SetMainCameraDependecy);
    TESS_METHOD(t, RemoveHeadBadge);
    TESS_METHOD(t, RemoveSentryBadge);
}

} // namespace Quorvane
