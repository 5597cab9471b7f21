/*
 * Turns a level's counts into spawned objects. Switching the component on reads the counts, checks
 * and draws the points of every kind, writes the spawner's jobs and schedules SpawnPlayer, which
 * in turn schedules SpawnEnemy. After the first enemies, calls through ILevelCounters take over:
 * EnemyKilledCounter raises the kill count and SpawnSingleEnemy asks for a replacement. Both enemy
 * paths end in SpawnEnemyAt, the one place that lowers totalRemaningEnemies; that count,
 * enemyToSpawn and enemiesKilled together decide when the last enemy may come. A failed check ends
 * the chain before SpawnPlayer is scheduled.
 */
#include "level/Spawning/LevelManager.h"

#include "level/Flow/GameManager.h"
#include "level/Objectives/ModeAllLevels.h"
#include "level/Spawning/EnemiesContainer.h"

#include "player/Health/FPHealth.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/storage/Preferences.h"

#include <string_view>

namespace Quorvane {

using AsyncSpawner::AsyncSpawningObjects;
using VeloranFPSRuntime::FPHealth;
using VeloranFPSRuntime::GameContract::GameContracts;
using VeloranFPSRuntime::GameContract::ILevelCounters;

namespace {

/// The transforms of `records` (member `point` of each), in order.
template <class Record>
std::vector<engine::Handle<engine::Transform>> PointsOf(const std::vector<Record>& records,
                                                        engine::Handle<engine::Transform> Record::*point) {
    // The member pointer lets one template serve records whose transform members have different
    // names. An empty handle keeps its place, so the result is as long as `records` and matches
    // the job's counter.
    std::vector<engine::Handle<engine::Transform>> out;
    out.reserve(records.size());
    for (const Record& r : records)
        out.push_back(r.*point);
    return out;
}

/// `count` distinct entries of `all`, uniformly at random in draw order; the chosen ones leave `all`.
template <class Record> std::vector<Record> DrawDistinct(std::vector<Record>& all, int count) {
    // Needs 0 <= count <= all.size(). Nothing here checks that; GetSpawnPoints does so before the
    // first draw.
    std::vector<Record> chosen;
    chosen.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The upper end must be exclusive, as k is used as an index. From A B C D with k = 1, B is
        // chosen, A C D remain, and the next draw picks among indices 0 to 2.
        const int k = engine::Random::Range(0, static_cast<int>(all.size()));
        chosen.push_back(all[static_cast<std::size_t>(k)]);
        all.erase(all.begin() + k);
    }
    return chosen;
}

} // namespace

void LevelManager::Awake() {
    // The first live manager wins. The duplicate also switches itself off and leaves Instance
    // alone.
    if (LevelManager* live = Current(); live && live != this) {
        engine::Object::Destroy(&GetGameObject());
        SetEnabled(false);
        return;
    }
    Instance = engine::Handle<LevelManager>(this);
}

void LevelManager::OnEnable() {
    // A duplicate stops here, so it neither replaces the live manager's counters nor draws points
    // or schedules spawns.
    if (Current() != this) return;
    GameContracts::Register<ILevelCounters>(*this);
    SetLevelData();
}

void LevelManager::OnDisable() {
    GameContracts::Unregister<ILevelCounters>(*this);
}

void LevelManager::OnDestroy() {
    // A duplicate being destroyed must not clear the live manager's handle.
    if (Current() == this) Instance = engine::Handle<LevelManager>();
}

void LevelManager::Update() {
    // Without a health component the last copied value stays, so readers keep seeing it after the
    // player is gone.
    const FPHealth* health = fpHealth.Get();
    if (!health || health->GetHealth() == playerHealth) return;
    playerHealth = health->GetHealth();
    // HUD: ShowPlayerHealth once the level HUD is merged.
}

void LevelManager::SetLevelData() {
    // Only makes sure the key exists. The row is chosen by GameManager's currentLevelNo in
    // ReadLevelCounts, not by this stored value.
    if (!engine::Preferences::HasKey("CurrentAssaultLevel")) engine::Preferences::SetInt("CurrentAssaultLevel", 0);
    if (const std::optional<LevelCounts> counts = ReadLevelCounts()) SetLevelData(*counts);
}

std::optional<LevelCounts> LevelManager::ReadLevelCounts() const {
    const ModeAllLevels* table = modeAllLevels.Get();
    if (!table) {
        engine::Log::Error("LevelManager on '{0}': no level table is set (field 'modeAllLevels'); the level does not "
                           "spawn.",
                           GetGameObject().GetName());
        return std::nullopt;
    }
    // Without a game manager the first row, 0, is used, so a level can run on its own.
    const GameManager* game = GameManager::instance.Get().Get();
    const std::int32_t level = game ? game->currentLevelNo : 0;
    // A table of 5 rows accepts levels 0 to 4. The negative test comes first because the index is
    // cast to an unsigned type below.
    if (level < 0 || level >= static_cast<std::int32_t>(table->Levels.size())) {
        engine::Log::Error("LevelManager on '{0}': the level table '{1}' has no row {2} (field 'Levels'); the level "
                           "does not spawn.",
                           GetGameObject().GetName(), table->GetAssetId(), level);
        return std::nullopt;
    }
    const Levels& row = table->Levels[static_cast<std::size_t>(level)];
    return LevelCounts{row.TotalEnemies, row.totalSentryGuns, row.totalAirDrops, row.totalBarrel};
}

void LevelManager::SetLevelData(const LevelCounts& counts) {
    gunsToSpawn = counts.totalSentryGuns;
    playerToSpawn = 1;
    // Both start at the total: enemyToSpawn stays fixed for the level, while totalRemaningEnemies
    // drops by one with each enemy spawned.
    enemyToSpawn = totalRemaningEnemies = counts.totalEnemies;
    airDropsToSpawn = counts.totalAirDrops;
    barrelsToSpawn = counts.totalBarrel;
    // The counts above are already stored when this fails, but no spawn is scheduled.
    if (!GetSpawnPoints()) return;
    // The string must match the method's name, which RegisterType registers.
    Invoke("SpawnPlayer", 0.0f);
}

bool LevelManager::GetSpawnPoints() {
    struct Need {
        std::string_view field;
        std::size_t have;
        std::int32_t need;
    };
    // Pairs each candidate list with its count, so one loop can check them all and name the field
    // at fault.
    const Need needs[] = {{"allGunSpawnPoints", allGunSpawnPoints.size(), gunsToSpawn},
                          {"allEnemyCharacterPoints", allEnemyCharacterPoints.size(), enemyToSpawn},
                          {"allPlayerCharacterPoints", allPlayerCharacterPoints.size(), playerToSpawn},
                          {"allAirDropsPoints", allAirDropsPoints.size(), airDropsToSpawn},
                          {"allBarrelPoints", allBarrelPoints.size(), barrelsToSpawn}};
    // Every list is checked before any draw, because drawing removes entries: a failure leaves all
    // the lists whole. A count of 0 passes and gives an empty draw; 4 needed with 3 present fails.
    for (const Need& n : needs)
        if (n.need < 0 || static_cast<std::size_t>(n.need) > n.have) {
            engine::Log::Error("LevelManager on '{0}': field '{1}' holds {2} points but the level needs {3}; the "
                               "level does not spawn.",
                               GetGameObject().GetName(), n.field, n.have, n.need);
            return false;
        }

    // Each draw replaces the previous selection but takes from the shrinking candidate list: 10
    // gun points with 3 drawn leave 7 for any later call.
    selectedSpawnPoints = DrawDistinct(allGunSpawnPoints, gunsToSpawn);
    selectedEnemySpawnPoints = DrawDistinct(allEnemyCharacterPoints, enemyToSpawn);
    selectedPlayerSpawnPoints = DrawDistinct(allPlayerCharacterPoints, playerToSpawn);
    selectedAirDropSpawnPoints = DrawDistinct(allAirDropsPoints, airDropsToSpawn);
    selectedBarrelSpawnPoints = DrawDistinct(allBarrelPoints, barrelsToSpawn);

    AsyncSpawningObjects* spawner = spawningObject.Get();
    if (!spawner) {
        engine::Log::Error("LevelManager on '{0}': no sequential spawner is set (field 'spawningObject'); the player, "
                           "barrels, sentry guns and air drops are not placed.",
                           GetGameObject().GetName());
        // Still true: the enemies do not use the spawner, and their points are drawn, so
        // SpawnPlayer must be scheduled to start them.
        return true;
    }
    using Slot = AsyncSpawningObjects::SpawnType;
    using Job = AsyncSpawningObjects::SpawnObjectType;
    // The asset is shared between levels, so all four jobs are rewritten, even those with a count
    // of 0; otherwise the previous level's job would run again.
    spawner->SetJob(Slot::Player, Job(playerCharacter.Get(), playerToSpawn,
                                      PointsOf(selectedPlayerSpawnPoints, &PlayerSpawnPoints::playerSpawnPoints)));
    spawner->SetJob(Slot::Barrel, Job(barrel.Get(), barrelsToSpawn,
                                      PointsOf(selectedBarrelSpawnPoints, &BarrelSpawnPoints::barrelSpawnPoints)));
    spawner->SetJob(Slot::SentryGun,
                    Job(SentryGun.Get(), gunsToSpawn, PointsOf(selectedSpawnPoints, &GunSpawnPoint::gunSpawnPoint)));
    spawner->SetJob(Slot::AirDrop, Job(airDrops.Get(), airDropsToSpawn,
                                       PointsOf(selectedAirDropSpawnPoints, &AirDropSpawnPoints::airDropSpawnPoints)));
    return true;
}

void LevelManager::SpawnPlayer() {
    // BeginSpawning copies the jobs, so GetSpawnPoints must have written them by now.
    if (const AsyncSpawningObjects* spawner = spawningObject.Get()) spawner->BeginSpawning(*this);
    // The delay counts from here, not from the spawner's end. At the default 100 ms, 80 copies
    // take over 8 s, so the enemies would start while objects are still being placed.
    Invoke("SpawnEnemy", kEnemyStartDelay);
}

void LevelManager::SpawnEnemy() {
    StartRoutine(SpawnEnemies());
}

engine::Routine LevelManager::SpawnEnemies() {
    co_await engine::WaitForSeconds(kFirstEnemyWait);
    // Bounded by the drawn points as well, so a level with one enemy spawns one even though
    // enemiesSpawnAtStart is 2.
    for (int i = 0; i < enemiesSpawnAtStart && i < static_cast<int>(selectedEnemySpawnPoints.size()); ++i) {
        // A missing point places nothing and leaves totalRemaningEnemies alone, so that enemy is
        // still owed and can come as a replacement. The waits below run all the same.
        if (const engine::Transform* point =
                selectedEnemySpawnPoints[static_cast<std::size_t>(i)].enemySpawnPoints.Get())
            SpawnEnemyAt(point->GetPosition());
        co_await engine::WaitForSeconds(kBetweenFirstEnemies);
        co_await engine::NextFrame();
    }
}

std::optional<engine::Vector3> LevelManager::DrawReplacementPoint() const {
    const FPHealth* health = fpHealth.Get();
    if (!health) return std::nullopt;
    const engine::Vector3 player = health->GetTransform().GetPosition();
    // Gathers all qualifying points in one pass instead of redrawing, which would never end when
    // none is far enough. Points are not used up, so several enemies may appear at the same one.
    std::vector<engine::Vector3> far;
    std::optional<engine::Vector3> farthest;
    // Below any real distance, so even a point right at the player's position becomes the first
    // farthest one.
    float farthestDistance = -1.0f;
    for (const EnemySpawnPoints& p : selectedEnemySpawnPoints) {
        const engine::Transform* t = p.enemySpawnPoints.Get();
        if (!t) continue;
        const float d = engine::Vector3::Distance(t->GetPosition(), player);
        // Exactly 7 m qualifies. Points at 3, 7 and 12 m leave two to choose from; points at 3 and
        // 5 m leave none, and the one at 5 m is returned with the warning.
        if (d >= kMinReplacementDistance) far.push_back(t->GetPosition());
        if (d > farthestDistance) {
            farthestDistance = d;
            farthest = t->GetPosition();
        }
    }
    if (!far.empty()) return far[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(far.size())))];
    if (farthest)
        engine::Log::Warning("LevelManager on '{0}': no enemy point lies {1} m from the player; the farthest one "
                             "({2} m) is used.",
                             GetGameObject().GetName(), kMinReplacementDistance, farthestDistance);
    return farthest;
}

void LevelManager::SpawnSingleEnemy() {
    // Drawn first because every branch needs a point; without one, no count changes.
    // SpawnlastEnemy makes its own draw, so this one only serves the first branch.
    const std::optional<engine::Vector3> point = DrawReplacementPoint();
    if (!point) return;
    // The kill must be counted before this call. With 5 enemies, 2 at the start leave 3; kills 1
    // and 2 bring replacements and leave 1. Kill 3 gives 5 - 3 = 2, so nothing comes; kill 4 gives
    // 5 - 4 = 1 and the last enemy appears.
    if (totalRemaningEnemies > 1)
        SpawnEnemyAt(*point);
    else if (totalRemaningEnemies == 1 && enemyToSpawn - enemiesKilled == 1)
        SpawnlastEnemy();
}

void LevelManager::SpawnlastEnemy() {
    const std::optional<engine::Vector3> point = DrawReplacementPoint();
    // Tests only that one enemy is left to spawn. That the others are dead is checked by
    // SpawnSingleEnemy, not here.
    if (point && totalRemaningEnemies == 1) SpawnEnemyAt(*point);
}

void LevelManager::SpawnEnemyAt(const engine::Vector3& position) {
    if (enemyCharacter.empty()) {
        engine::Log::Error("LevelManager on '{0}': no enemy template is set (field 'enemyCharacter').",
                           GetGameObject().GetName());
        return;
    }
    // The index is a registered field and the template list can differ in length, so a value out
    // of range falls back to the first template.
    if (selectedEnemy < 0 || selectedEnemy >= static_cast<int>(enemyCharacter.size())) selectedEnemy = 0;
    const engine::GameObject* original = enemyCharacter[static_cast<std::size_t>(selectedEnemy)].Get();
    // Like the return above, this one leaves the remaining count and the template index as they
    // were: only an enemy really placed is counted.
    if (!original) {
        engine::Log::Error("LevelManager on '{0}': enemy template {1} (field 'enemyCharacter') is missing.",
                           GetGameObject().GetName(), selectedEnemy);
        return;
    }
    engine::GameObject* enemy = engine::GameObject::Instantiate(*original, position, engine::Quaternion::Identity());
    // Without a container the enemy still spawns and counts, but the enemy registry does not list
    // it.
    if (EnemiesContainer* container = EnemiesContainer::Current()) container->Add(*enemy);
    --totalRemaningEnemies;
    // Wraps round: with 3 templates, index 2 is followed by 0. The list is known not to be empty
    // here, so the division is valid.
    selectedEnemy = (selectedEnemy + 1) % static_cast<int>(enemyCharacter.size());
}

void LevelManager::EnemyKilledCounter() {
    // SpawnSingleEnemy compares this with enemyToSpawn to release the last enemy, so each removed
    // enemy must be counted once.
    ++enemiesKilled;
    // HUD: ShowRemainingEnemyCount once the level HUD is merged.
}

void LevelManager::InstantiateBarrels() {
    const engine::GameObject* original = barrel.Get();
    if (!original) return;
    // Reads the candidate list, not the selection: after GetSpawnPoints has run, the drawn points
    // are no longer in it. A missing point is skipped without taking a later one in its place.
    for (int i = 0; i < barrelsToSpawn && i < static_cast<int>(allBarrelPoints.size()); ++i)
        if (const engine::Transform* t = allBarrelPoints[static_cast<std::size_t>(i)].barrelSpawnPoints.Get())
            engine::GameObject::Instantiate(*original, t->GetPosition(), t->GetRotation());
}

void LevelManager::PlayerHealth(FPHealth* health) {
    fpHealth = engine::Handle<FPHealth>(health);
}

void LevelManager::SetPlayerHealth(engine::Component* health) {
    // The cast gives nullptr for any other component type as well as for nullptr, and PlayerHealth
    // then stores an empty handle.
    PlayerHealth(dynamic_cast<FPHealth*>(health));
}

void LevelManager::GunSpawnPoint::RegisterType() {
    auto t = TESS_REGISTER_TYPE(GunSpawnPoint, engine::NoBase, Quorvane::LevelManager);
    TESS_FIELD(t, gunSpawnPoint);
}
void LevelManager::EnemySpawnPoints::RegisterType() {
    auto t = TESS_REGISTER_TYPE(EnemySpawnPoints, engine::NoBase, Quorvane::LevelManager);
    TESS_FIELD(t, enemySpawnPoints);
}
void LevelManager::PlayerSpawnPoints::RegisterType() {
    auto t = TESS_REGISTER_TYPE(PlayerSpawnPoints, engine::NoBase, Quorvane::LevelManager);
    TESS_FIELD(t, playerSpawnPoints);
}
void LevelManager::AirDropSpawnPoints::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AirDropSpawnPoints, engine::NoBase, Quorvane::LevelManager);
    TESS_FIELD(t, airDropSpawnPoints);
}
void LevelManager::BarrelSpawnPoints::RegisterType() {
    auto t = TESS_REGISTER_TYPE(BarrelSpawnPoints, engine::NoBase, Quorvane::LevelManager);
    TESS_FIELD(t, barrelSpawnPoints);
}

void LevelManager::RegisterType() {
    // The point records come first, since the manager's own fields below are vectors of them.
    GunSpawnPoint::RegisterType();
    EnemySpawnPoints::RegisterType();
    PlayerSpawnPoints::RegisterType();
    AirDropSpawnPoints::RegisterType();
    BarrelSpawnPoints::RegisterType();
    auto t = TESS_REGISTER_TYPE(LevelManager, engine::Behaviour, Quorvane);
    TESS_FIELD(t, selectedSpawnPoints);
    TESS_FIELD(t, selectedEnemySpawnPoints);
    TESS_FIELD(t, selectedPlayerSpawnPoints);
    TESS_FIELD(t, selectedAirDropSpawnPoints);
    TESS_FIELD(t, selectedBarrelSpawnPoints);
    TESS_FIELD(t, allGunSpawnPoints);
    TESS_FIELD(t, allEnemyCharacterPoints);
    TESS_FIELD(t, allPlayerCharacterPoints);
    TESS_FIELD(t, allAirDropsPoints);
    TESS_FIELD(t, allBarrelPoints);
    TESS_FIELD(t, enemiesKilled);
    TESS_FIELD(t, sentryGunsDestroyed);
    TESS_FIELD(t, airDropsCollected);
    TESS_FIELD(t, playerHealth);
    TESS_FIELD(t, maxBulletsFired);
    TESS_FIELD(t, headShots);
    TESS_FIELD(t, killWithBarrel);
    TESS_FIELD(t, reviveCounters);
    TESS_FIELD(t, GrenadeKill);
    TESS_FIELD(t, modeAllLevels);
    TESS_FIELD(t, SentryGun);
    TESS_FIELD(t, playerCharacter);
    TESS_FIELD(t, airDrops);
    TESS_FIELD(t, barrel);
    TESS_FIELD(t, enemyCharacter);
    TESS_FIELD(t, gunsToSpawn);
    TESS_FIELD(t, playerToSpawn);
    TESS_FIELD(t, airDropsToSpawn);
    TESS_FIELD(t, barrelsToSpawn);
    TESS_FIELD(t, enemyToSpawn);
    TESS_FIELD(t, totalRemaningEnemies);
    TESS_FIELD(t, enemiesSpawnAtStart);
    TESS_FIELD(t, selectedEnemy);
    TESS_FIELD(t, fpHealth);
    TESS_FIELD(t, spawningObject);
    // SpawnPlayer and SpawnEnemy are started through Invoke by these names, so a renamed method
    // needs its string changed too.
    TESS_METHOD(t, SpawnPlayer);
    TESS_METHOD(t, SpawnEnemy);
    TESS_METHOD(t, SpawnSingleEnemy);
    TESS_METHOD(t, SpawnlastEnemy);
    TESS_METHOD(t, EnemyKilledCounter);
    TESS_METHOD(t, InstantiateBarrels);
    TESS_METHOD(t, GetPlayerHealth);
    TESS_METHOD(t, GetEnemyKilledCounter);
}

} // namespace Quorvane
