/*
 * Feeds the gameplay screen's readouts and runs the level's countdown. Start takes the time limit
 * from the level table and begins a one-second repetition, which redraws the time and fails the
 * level through the game manager when it runs out. Bullet and grenade updates are pushed in by
 * callers through the registered contract. Showing the grenade counter also saves the stock in the
 * player data.
 */
#include "level/Flow/HudDataDisplayer.h"

#include "level/Flow/GameManager.h"
#include "level/Objectives/ModeAllLevels.h"
#include "level/Spawning/LevelManager.h"

#include "gamedata/managers/PlayerDataManager.h"
#include "weapons/Ammo/AmmoSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/NumberText.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/graphics/Text.h"

#include <string>

using VeloranFPSRuntime::GameContract::GameContracts;
using VeloranFPSRuntime::GameContract::IHudReadouts;
using VeloranFPSRuntime::WeaponModules::AmmoSystem;

namespace {

/// The row of the level being played, or nullptr (logged) when the table or the row is missing.
const Quorvane::Levels* CurrentLevel(const HudDataDisplayer& hud, const Quorvane::ModeAllLevels* table) {
    const Quorvane::GameManager* manager = Quorvane::GameManager::instance.Get().Get();
    // Without a game manager the first row of the table is used.
    const std::int32_t index = manager ? manager->currentLevelNo : 0;
    // The sign is tested before the cast to size_t, which would turn -1 into a huge number.
    if (table && index >= 0 && static_cast<std::size_t>(index) < table->Levels.size())
        return &table->Levels[static_cast<std::size_t>(index)];
    engine::Log::Error("HudDataDisplayer '" + hud.GetGameObject().GetName() + "': modeAllLevels has no row for level "
                       "index " + std::to_string(index));
    return nullptr;
}

} // namespace

void HudDataDisplayer::Awake() {
    engine::Handle<HudDataDisplayer>& live = instance.Get();
    // A handle whose HUD is gone tests as empty, so the next HUD created can take the place; a
    // live one is not replaced.
    if (!live) live = this;
}

void HudDataDisplayer::OnEnable() {
    GameContracts::Register<IHudReadouts>(*this);
}

void HudDataDisplayer::OnDisable() {
    GameContracts::Unregister<IHudReadouts>(*this);
}

void HudDataDisplayer::Start() {
    const Quorvane::Levels* level = CurrentLevel(*this, modeAllLevels.Get());
    // The fraction is dropped, so 90.7 becomes 90. Without a row the countdown begins at 0 and its
    // first tick already ends it.
    timer = level ? static_cast<std::int32_t>(level->totalTime) : 0;
    // Scaled time: the countdown stands still on the pause screen.
    InvokeRepeating("TimerCountDown", 0.25f, 1.0f);
    ShowRemainingEnemyCount();
    ShowGrenadeCounter();
}

std::string HudDataDisplayer::TimeText(std::int32_t seconds) {
    // The leading zero is a fixed character and neither part is padded: 90 gives "01 : 30" and 600
    // gives "010 : 0".
    return "0" + std::to_string(seconds / 60) + " : " + std::to_string(seconds % 60);
}

void HudDataDisplayer::TimerCountDown() {
    // The first tick comes 0.25 s after Start, so a limit of 120 reaches 0 at the 120th tick,
    // 119.25 s of scaled time in.
    --timer;
    ShowTime();
    if (timer > 0) return;
    if (Quorvane::GameManager* manager = Quorvane::GameManager::instance.Get().Get()) manager->LevelFailed();
    // Without this, each further second would lower the timer below 0 and call LevelFailed again.
    CancelInvoke("TimerCountDown");
}

void HudDataDisplayer::ShowTime() {
    min = timer / 60;
    sec = timer % 60;
    timerText = TimeText(timer);
    if (engine::Text* text = timeRemaing.Get()) text->SetText(timerText);
}

void HudDataDisplayer::ShowRemainingEnemyCount() {
    engine::Text* text = totalEnemiesRemaing.Get();
    // Leaving here also skips the table lookup, which logs an error when the row is missing.
    if (!text) return;
    const Quorvane::Levels* level = CurrentLevel(*this, modeAllLevels.Get());
    const std::int32_t total = level ? level->TotalEnemies : 0;
    text->SetText(std::to_string(total - GameContracts::Level().GetEnemiesKilled()));
}

void HudDataDisplayer::ShowPlayerHealth() {
    const Quorvane::LevelManager* level = Quorvane::LevelManager::Current();
    // With no level manager the bar and the number both show 0.
    const float health = level ? level->playerHealth : 0.0f;
    if (engine::Slider* slider = healthSlider.Get()) slider->SetValue(health);
    if (engine::Text* text = playerHealth.Get()) text->SetText(engine::NumberText::Shortest(health));
}

void HudDataDisplayer::ShowRemainingBullets(int remainingBullet) {
    if (engine::Text* text = bulletsRemaing.Get()) text->SetText(std::to_string(remainingBullet));
}

void HudDataDisplayer::SetGrenadeStock(engine::Component* stock) {
    ammoSystem = dynamic_cast<AmmoSystem*>(stock);
}

void HudDataDisplayer::ShowGrenadeCounter() {
    const AmmoSystem* stock = ammoSystem.Get();
    // Without a stock the saved grenade count must stay as it is, so the method leaves before the
    // store below. A missing text skips only the drawing.
    if (!stock) return;
    if (engine::Text* text = grenadeRemaing.Get()) text->SetText(std::to_string(stock->ammoCount));
    // What is thrown in a level is gone for good: the stock is the player's grenade count.
    Quorvane::PlayerDataManager::SetGamePlayItem(Quorvane::ItemType::Grenade, stock->ammoCount);
}

void HudDataDisplayer::RegisterType() {
    // A class of the global namespace: its qualified name is its simple name.
    auto t = engine::TypeRegistry::Register<HudDataDisplayer, engine::Behaviour>(
        engine::detail::RegisteredName("HudDataDisplayer"), "HudDataDisplayer");
    TESS_FIELD(t, modeAllLevels);
    TESS_FIELD(t, healthSlider);
    TESS_FIELD(t, playerHealth);
    TESS_FIELD(t, grenadeRemaing);
    TESS_FIELD(t, timeRemaing);
    TESS_FIELD(t, bulletsRemaing);
    TESS_FIELD(t, totalEnemiesRemaing);
    TESS_FIELD(t, ammoSystem);
    TESS_METHOD(t, ShowGrenadeCounter);
    // Start and TimerCountDown refer to this method by string, so a rename has to change those
    // strings and this entry together.
    TESS_METHOD(t, TimerCountDown);
    TESS_METHOD(t, ShowTime);
    TESS_METHOD(t, ShowRemainingEnemyCount);
    TESS_METHOD(t, ShowPlayerHealth);
    TESS_METHOD(t, ShowRemainingBullets);
}
