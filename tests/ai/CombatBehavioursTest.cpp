// The shooting behaviour's rhythm, cover and search, the melee behaviour's reach and order, and the reload
// behaviour, on a real navigation mesh with real vision, at a frame time of 1/64 s so that every wait the designer
// data gives falls exactly on a frame.

#include "BehaviourTestSupport.h"

#include "ai/Behaviours/AIMeleeCombatBehaviour.h"
#include "ai/Behaviours/AIPhysicsShootingBehaviour.h"
#include "ai/Behaviours/AIReloadBehaviour.h"
#include "ai/Behaviours/AIShootingBehaviour.h"
#include "ai/Core/AIIdleBehaviour.h"
#include "ai/Maps/CoverMap.h"

#include "player/Body/HandsIK.h"

#include "gamedata/managers/PlayerDataManager.h"

#include "foundation/Extensions/IDamageable.h"
#include "foundation/Mathematics/Math.h"

#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <cmath>

namespace ai_test {
namespace {

using VeloranFPSRuntime::CoreModules::Mathematics::Math;
using Shooting = B::AIShootingBehaviour;
// Enemies here fight, take cover, search, strike and reload in a stepped arena, and the tests
// compare scaled times, positions, magazine counts and cover marks with values worked out from the
// settings. Test doubles stand at both ends: a shooter that notes the time instead of firing, and
// a damage receiver that notes each hit. A behaviour is configured first, then given to an enemy,
// and its vision is set before the first frame, since the vision exists only once the enemy does.
// The frame time of 1/64 s has an exact binary form, so sums of frames do not drift and gaps can
// be compared exactly.
constexpr float kFrame = 1.0f / 64.0f;

/// Shoots nothing: records when each round would leave the muzzle.
class RecordingShooter : public Shooting {
public:
    std::vector<double> shots;
    // Just the shot itself is replaced. The magazine still runs down with each round, because the
    // count is kept by the shooting behaviour outside this method.
    void MakeShoot() override { shots.push_back(engine::Time::ScaledTime()); }
};

/// A target's damage receiver.
class Dummy : public engine::Behaviour, public VeloranFPSRuntime::SystemModules::HealthModules::IDamageable {
public:
    std::vector<std::pair<double, float>> hits;
    void TakeDamage(float amount) override { hits.emplace_back(engine::Time::ScaledTime(), amount); }
    // Both overloads end in the same list, so a hit is recorded once whichever one the attacker
    // calls.
    void TakeDamage(float amount, const engine::Vector3&) override { TakeDamage(amount); }
};

class CombatTest : public ArenaTest {
protected:
    CombatTest() : ArenaTest(kFrame) {}

    /// An enemy at the origin facing +Z whose start behaviour is `behaviour`, with `player` in sight.
    Enemy MakeFighter(std::shared_ptr<B::AIBehaviour> behaviour, engine::Transform* seen,
                      const std::string& afterwards = "Calm") {
        // The second behaviour idles and gives the tests somewhere to hand over or switch to.
        Enemy e = MakeEnemy({0, 0, 0}, "Fight", {seen},
                            {{"Fight", std::move(behaviour)}, {afterwards, std::make_shared<B::AIIdleBehaviour>()}});
        return e;
    }
};

TEST_F(CombatTest, BurstsPausesAndTheReloadFollowTheDesignerData) {
    struct Case {
        std::int32_t queue;
        bool randomize;
    };
    // The rows cover bursts of 7, continuous fire with no burst pause, and bursts of 3 with a
    // pause drawn at random.
    for (const Case c : {Case{7, false}, Case{0, false}, Case{3, true}}) {
        SCOPED_TRACE(c.queue);
        engine::Transform* player = MakeTarget({0, 0, 10});
        auto shooter = std::make_shared<RecordingShooter>();
        shooter->rpm = 960; // 60 / 960 = 1/16 s: four frames
        shooter->queue = c.queue;
        shooter->randomizeQueueDelay = c.randomize;
        shooter->queueDelayRange = {0.5f, 1.0f};
        // A very long delay keeps the search for a lost target out of this test.
        shooter->delayTime = 1000.0f;
        const Enemy enemy = MakeFighter(shooter, player);
        // The enemy is already active at this point, but no frame has run yet, so the behaviour
        // finds its vision in time.
        shooter->fieldOfView = enemy.vision;
        auto* hands = enemy.object->AddComponent<VeloranFPSRuntime::SystemModules::HandsIK>();
        shooter->handsIK = hands;
        ASSERT_TRUE(RunUntil([&] { return shooter->shots.size() == 31; }, 64 * 30));
        EXPECT_EQ(enemy.magazine->GetBulletCount(), 0);
        // The reload: the left hand lets go for reloadTime, then the magazine is full again.
        engine.RunFrames(5);
        EXPECT_EQ(hands->GetLeftHandWeight(), 0.0f);
        // 40 rounds are the 31 of the first magazine and 9 of the second, which leaves 31 - 9 =
        // 22.
        ASSERT_TRUE(RunUntil([&] { return shooter->shots.size() == 40; }, 64 * 10));
        EXPECT_EQ(hands->GetLeftHandWeight(), 1.0f);
        EXPECT_EQ(enemy.magazine->GetBulletCount(), 31 - 9);

        for (std::size_t k = 1; k < shooter->shots.size(); ++k) {
            SCOPED_TRACE(k);
            const double gap = shooter->shots[k] - shooter->shots[k - 1];
            // k rounds have been fired before shot k, so with bursts of 7 the long gaps are at k =
            // 7, 14, 21 and so on. A burst pause replaces the 1/16 s interval, while the reload is
            // added to it.
            const bool burstEnds = c.queue > 0 && k % static_cast<std::size_t>(c.queue) == 0;
            double expected = burstEnds ? 1.25 : 1.0 / 16.0;
            // 31 is a multiple of neither 7 nor 3, so in these rows the reload never meets a burst
            // pause and the gap here is 2 + 1/16 = 2.0625 s.
            if (k == 31) expected += 2.0; // the magazine ran dry after the 31st round
            if (burstEnds && c.randomize) {
                EXPECT_GE(gap, 0.5 + (k == 31 ? 2.0 : 0.0));
                // A random pause can end between two frames, and the round then waits for the next
                // one, hence the extra frame in the upper bound.
                EXPECT_LE(gap, 1.0 + kFrame + (k == 31 ? 2.0 : 0.0));
            } else {
                EXPECT_DOUBLE_EQ(gap, expected);
            }
        }
        // Both objects go before the next row, so that an old target or enemy cannot stand in the
        // new one's line of sight.
        Remove(enemy.object);
        Remove(&player->GetGameObject());
    }
}

TEST_F(CombatTest, TheCoverDelayGrowsOnWeakDevicesAndEarlyLevels) {
    using Quorvane::PlayerDataManager;
    struct Case {
        int tier, total, level;
        float d, expected;
    };
    // The first two rows differ in d alone, 2 and 4, and give 6 and 8: the extra time, here 4 s,
    // is added to d and not multiplied with it. At tier 2 and level 10 of 30 it shrinks to 1.1 s.
    // The row with 0 levels in total must still give a finite result.
    const Case cases[] = {
        {0, 30, 1, 2.0f, 6.0f},  {0, 30, 1, 4.0f, 8.0f}, {2, 30, 10, 2.0f, 3.1f},
        {2, 30, 10, 4.0f, 5.1f}, {1, 0, 0, 2.0f, 4.5f},  {0, 30, 0, 2.0f, 6.0f}, // not set yet: as the first level
    };
    RecordingShooter shooter;
    for (const Case& c : cases) {
        // These values are static and outlast a row, so all three are set each time.
        PlayerDataManager::QualityLevel.Get() = c.tier;
        PlayerDataManager::TotalLevels.Get() = c.total;
        PlayerDataManager::CurrentLevelNumber.Get() = c.level;
        EXPECT_NEAR(shooter.GetCoverDelayAmount(c.d), c.expected, 1e-5f) << c.tier << " " << c.level;
    }
}

// Adds cover maps to the fight. The tests compare a held point with the address of its entry in
// the map, so the list has to be complete before an enemy takes a point from it.
class CoverTest : public CombatTest {
protected:
    /// Cover points at `points`, each facing the player at (0, 0, 12).
    AI::CoverMap* MakeCover(const std::vector<engine::Vector3>& points) {
        engine::GameObject* go = engine::GameObject::Create("Cover");
        auto* map = go->AddComponent<AI::CoverMap>();
        for (const engine::Vector3& p : points) {
            engine::GameObject* at = engine::GameObject::Create("Cover point");
            at->GetTransform().SetPosition(p);
            // The points and the spot they look at share the height 0, so the rotation is a pure
            // turn about the vertical axis.
            at->GetTransform().SetRotation(engine::Quaternion::LookRotation(engine::Vector3(0, 0, 12) - p));
            AI::CoverPoint point;
            point.point = &at->GetTransform();
            map->coverPoints.push_back(point);
        }
        return map;
    }
};

TEST_F(CoverTest, AfterTheCoverDelayTheEnemyTakesAFreePointThatShieldsItAndLeavesItFreeWhenItStops) {
    Quorvane::PlayerDataManager::TotalLevels.Get() = 30;
    Quorvane::PlayerDataManager::CurrentLevelNumber.Get() = 1; // delay drawn from [6, 8] s
    engine::Transform* player = MakeTarget({0, 0, 12});
    // The first point faces away from the player (no cover), the second is taken, the third qualifies.
    AI::CoverMap* map = MakeCover({{-4, 0, 4}, {4, 0, 4}, {3, 0, 6}});
    // Turned by 180 degrees, the point looks along -Z while the player stands at +Z.
    map->coverPoints[0].point->SetRotation(engine::Quaternion::Euler(0, 180, 0));
    // The mark is set without a holder, as a designer would set it, so leaving cover must not
    // clear it.
    map->coverPoints[1].isOccupied = true;
    auto shooter = std::make_shared<RecordingShooter>();
    shooter->coverMap = map;
    shooter->delayTime = 1000.0f;
    const Enemy enemy = MakeFighter(shooter, player);
    shooter->fieldOfView = enemy.vision;

    // 5.9 * 64 is cut to 377 frames, about 5.89 s, just under the shortest delay of 6 s. The 140
    // frames allowed next reach about 8.08 s, just past the longest.
    engine.RunFrames(static_cast<int>(5.9f * 64));
    EXPECT_EQ(shooter->GetCoverPoint(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return shooter->GetCoverPoint() != nullptr; }, static_cast<int>(2.2f * 64)));
    EXPECT_EQ(shooter->GetCoverPoint(), &map->coverPoints[2]);
    EXPECT_TRUE(map->coverPoints[2].IsHeldBy(*enemy.object));
    // While the enemy uses cover the agent may not turn the body; the last check sees that this is
    // given back when the behaviour stops.
    EXPECT_FALSE(enemy.agent->updateRotation);
    ASSERT_TRUE(RunUntil([&] { return Math::Distance2D(enemy.Position(), {3, 0, 6}) < 0.5f; }, 64 * 5));

    // The switch releases the point at once: no frame runs before the checks.
    enemy.controller->SwitchBehaviour("Calm");
    EXPECT_FALSE(map->coverPoints[2].IsOccupied());
    EXPECT_TRUE(map->coverPoints[1].IsOccupied()); // the designer's mark stays
    EXPECT_TRUE(enemy.agent->updateRotation);
}

TEST_F(CoverTest, NearestRadiusKeepsToTheNearestPointAndFreesTheOneItLeaves) {
    engine::Transform* player = MakeTarget({0, 0, 12});
    AI::CoverMap* map = MakeCover({{-3, 0, 2}, {3, 0, 2}});
    auto shooter = std::make_shared<RecordingShooter>();
    shooter->coverMap = map;
    shooter->coverBehaviour = Shooting::CoverBehaviour::NearestRadius;
    shooter->coverAgent.AgentSpeed = 2.0f;
    shooter->delayTime = 1000.0f;
    const Enemy enemy = MakeFighter(shooter, player);
    shooter->fieldOfView = enemy.vision;
    // From the origin both points are equally far. At (-1, 0, 0) the first is about 2.8 m away and
    // the second about 4.5 m, so the choice is clear.
    enemy.object->GetTransform().SetPosition({-1, 0, 0});
    enemy.agent->Warp({-1, 0, 0});
    engine.RunFrames(1);
    // The picker is called directly, so the test need not wait for the cover delay.
    shooter->Nearest();
    EXPECT_EQ(shooter->GetCoverPoint(), &map->coverPoints[0]);
    shooter->Nearest(); // its own point is still the nearest: it keeps it
    EXPECT_EQ(shooter->GetCoverPoint(), &map->coverPoints[0]);
    EXPECT_EQ(enemy.agent->speed, 2.0f);

    // From here the second point is about 1.1 m away and the first about 5.6 m, so the enemy has
    // to change points.
    enemy.agent->Warp({2.5f, 0, 1});
    engine.RunFrames(1);
    shooter->Nearest();
    EXPECT_EQ(shooter->GetCoverPoint(), &map->coverPoints[1]);
    EXPECT_FALSE(map->coverPoints[0].IsOccupied());
    EXPECT_TRUE(map->coverPoints[1].IsHeldBy(*enemy.object));
}

TEST_F(CombatTest, ALostTargetIsSearchedForAtItsLastPositionOnlyAfterTheDelay) {
    engine::Transform* player = MakeTarget({0, 0, 10});
    engine::GameObject* wall = MakeWall({0, 1.5f, 5}, {6, 3, 0.5f});
    auto shooter = std::make_shared<RecordingShooter>();
    shooter->targetBehaviour = "Calm";
    const Enemy enemy = MakeFighter(shooter, player);
    shooter->fieldOfView = enemy.vision;
    // The agent has to stop nearer than the 0.5 m that is checked at the end of its walk.
    enemy.agent->stoppingDistance = 0.3f;
    engine.RunFrames(32);
    ASSERT_FALSE(shooter->shots.empty());

    // Hidden for 3 s (less than delayTime 5 s): no search move.
    wall->SetActive(true);
    engine.RunFrames(3 * 64);
    // By the end of the next 3 s, 6 s have passed since the target was first hidden, more than the
    // 5 s delay. That the enemy has not moved shows that seeing the target again calls the search
    // off.
    wall->SetActive(false);
    engine.RunFrames(3 * 64);
    EXPECT_LT(Math::Distance2D(enemy.Position(), {0, 0, 0}), 0.05f);
    EXPECT_EQ(enemy.controller->GetActiveBehaviour(), "Fight");

    // Lost for good: after 5 s the enemy stops shooting, walks to where the target stood, makes two moves of up
    // to 5.5 m, and hands over.
    wall->SetActive(true);
    // The wall stands for half a second before the target moves, so the last position seen remains
    // (0, 0, 10) and does not follow it.
    engine.RunFrames(32);
    player->SetPosition({0, 1, -20}); // gone from where it was seen, and out of the enemy's view
    // The count is taken half a second after sight was lost and must be the same at the end: no
    // round is fired from then on.
    const std::size_t fired = shooter->shots.size();
    engine.RunFrames(5 * 64);
    ASSERT_TRUE(shooter->IsSearching());
    ASSERT_TRUE(RunUntil([&] { return Math::Distance2D(enemy.Position(), {0, 0, 10}) < 0.5f; }, 64 * 10));
    ASSERT_TRUE(RunUntil([&] { return enemy.controller->GetActiveBehaviour() == "Calm"; }, 64 * 20));
    // The search moves overwrite the last target position, and two of them, each up to 5.5 m, can
    // carry it at most 11 m from where the target stood.
    EXPECT_LE(Math::Distance2D(shooter->GetLastTargetPosition(), {0, 0, 10}), 2 * 5.5f + 1e-3f);
    EXPECT_EQ(shooter->shots.size(), fired);
    EXPECT_FALSE(shooter->IsSearching());
}

TEST_F(CombatTest, TheSearchEndsWithItsBehaviour) {
    engine::Transform* player = MakeTarget({0, 0, 10});
    engine::GameObject* wall = MakeWall({0, 1.5f, 5}, {6, 3, 0.5f});
    auto shooter = std::make_shared<RecordingShooter>();
    shooter->targetBehaviour = "Calm";
    shooter->delayTime = 1.0f;
    // A third behaviour is needed: the search itself hands over to "Calm", so a search that
    // survived the switch to "Other" would give itself away by changing the active behaviour.
    Enemy enemy = MakeEnemy({0, 0, 0}, "Fight", {player},
                            {{"Fight", shooter},
                             {"Calm", std::make_shared<B::AIIdleBehaviour>()},
                             {"Other", std::make_shared<B::AIIdleBehaviour>()}});
    shooter->fieldOfView = enemy.vision;
    engine.RunFrames(16);
    wall->SetActive(true);
    engine.RunFrames(32);
    // Half a second is less than the delay of 1 s, so IsSearching already holds while the wait is
    // running.
    ASSERT_TRUE(shooter->IsSearching());
    enemy.controller->SwitchBehaviour("Other");
    EXPECT_FALSE(shooter->IsSearching());
    // Ten seconds go far past the 1 s delay, time in which a search left running could still hand
    // over.
    engine.RunFrames(64 * 10);
    EXPECT_EQ(enemy.controller->GetActiveBehaviour(), "Other");
}

// Sets an enemy at the origin against a target 1 m ahead, inside its 1.25 m reach. The three
// attacks last 0.5 s each, strike after 0.25 s and deal 10, 20 and 30, so the damage recorded
// tells which attack landed. The tests keep a share of the behaviour to change it while the enemy
// runs.
class MeleeTest : public CombatTest {
protected:
    MeleeTest() {
        target = MakeTarget({0, 0, 1});
        dummy = target->GetGameObject().AddComponent<Dummy>();
        melee = std::make_shared<B::AIMeleeCombatBehaviour>();
        melee->attackState = B::AIMeleeCombatBehaviour::AttackState::Sequental;
        for (int i = 0; i < 3; ++i)
            melee->attackStateProperties.push_back({{"Melee"}, 0.5f, 0.25f, 10 * (i + 1)});
        enemy = MakeFighter(melee, target);
        melee->fieldOfView = enemy.vision;
        enemy.agent->stoppingDistance = 1.0f;
        // The destination is 0.5 m ahead and the stopping distance is 1 m, so the agent counts as
        // arrived and the distance to the target stays as set up.
        enemy.agent->SetDestination({0, 0, 0.5f});
    }
    std::shared_ptr<B::AIMeleeCombatBehaviour> melee;
    engine::Transform* target = nullptr;
    Dummy* dummy = nullptr;
    Enemy enemy;
};

TEST_F(MeleeTest, SequentialAttacksStrikeInOrderAtTheirDamageTimeWithinReach) {
    ASSERT_TRUE(RunUntil([&] { return dummy->hits.size() == 4; }, 64 * 5));
    // Attacks 1, 2, 0, 1 (the first after start is index 1), each blow 0.25 s into its 0.5 s attack.
    EXPECT_EQ(dummy->hits[0].second, 20.0f);
    EXPECT_EQ(dummy->hits[1].second, 30.0f);
    EXPECT_EQ(dummy->hits[2].second, 10.0f);
    EXPECT_EQ(dummy->hits[3].second, 20.0f);
    // An attack takes 0.5 s, or 32 frames, and the next one starts a frame later, so blows are
    // 33/64 s apart.
    for (std::size_t i = 1; i < dummy->hits.size(); ++i)
        EXPECT_NEAR(dummy->hits[i].first - dummy->hits[i - 1].first, 0.5 + kFrame, 1e-9);
    // The loop ends on the frame of a blow, halfway through an attack, when the body is still held
    // in place.
    EXPECT_TRUE(enemy.agent->isStopped);
}

TEST_F(MeleeTest, ATargetThatStepsAwayDuringTheWindUpTakesNoBlowAndTheBodyIsFreedAfterTheAttack) {
    ASSERT_TRUE(RunUntil([&] { return enemy.agent->isStopped; }, 64 * 2)); // the attack starts
    const double started = engine::Time::ScaledTime();
    // The target leaves before the blow falls at 0.25 s, so the reach has to be measured at the
    // blow and not at the start of the attack.
    target->SetPosition({0, 1, 1.5f}); // beyond the 1.25 m reach
    ASSERT_TRUE(RunUntil([&] { return !enemy.agent->isStopped; }, 64 * 2));
    // A miss does not shorten the attack: the body stays held for the full 0.5 s, give or take the
    // frame in which the change is seen.
    EXPECT_NEAR(engine::Time::ScaledTime() - started, 0.5, kFrame + 1e-9);
    EXPECT_TRUE(dummy->hits.empty());
}

TEST_F(MeleeTest, LeavingMidAttackFreesTheBodyAndNoAttacksIsSafe) {
    ASSERT_TRUE(RunUntil([&] { return enemy.agent->isStopped; }, 64 * 2));
    enemy.controller->SwitchBehaviour("Calm");
    EXPECT_FALSE(enemy.agent->isStopped);
    // One second is well past the 0.25 s at which the interrupted attack would have struck.
    engine.RunFrames(64);
    EXPECT_TRUE(dummy->hits.empty());

    melee->attackStateProperties.clear();
    // An empty list has no valid index, and the answer is 0. The second of fighting that follows
    // shows that no attack is started from it.
    EXPECT_EQ(melee->FetchAttackStateIndex(0), 0);
    enemy.controller->SwitchBehaviour("Fight");
    engine.RunFrames(64);
    EXPECT_FALSE(enemy.agent->isStopped);
    EXPECT_TRUE(dummy->hits.empty());
}

TEST_F(CombatTest, ReloadWalksToAPointWithinItsRadiusAndRefillsEveryHalfSecond) {
    struct Case {
        B::AIReloadBehaviour::PatrolType picker;
        float radius;
        int expected;
    };
    // Points at ground distances 4 and 6: a point at exactly the radius is accepted by both pickers.
    const Case cases[] = {
        {B::AIReloadBehaviour::PatrolType::Nearest, 4.0f, 0},
        {B::AIReloadBehaviour::PatrolType::Nearest, 3.9f, -1},
        {B::AIReloadBehaviour::PatrolType::MediumRange, 2.0f, 0},
        {B::AIReloadBehaviour::PatrolType::MediumRange, 1.9f, -1},
    };
    AI::WayPointMap* map = MakeMap({{0, 0, 4}, {6, 0, 0}});
    for (const Case& c : cases) {
        auto reload = std::make_shared<B::AIReloadBehaviour>();
        reload->map = map;
        reload->patrolType = c.picker;
        reload->reloadCoverRadius = c.radius;
        const Enemy enemy = MakeEnemy({0, 0, 0}, "Reload", {}, {{"Reload", reload}});
        engine.RunFrames(1);
        EXPECT_EQ(reload->GetCurrentIndex(), c.expected) << static_cast<int>(c.picker) << " " << c.radius;
        Remove(enemy.object);
    }

    auto reload = std::make_shared<B::AIReloadBehaviour>();
    reload->map = map;
    // This radius takes in the point 4 m away and leaves out the one at 6 m.
    reload->reloadCoverRadius = 5.0f;
    reload->bulletCount = 31;
    const Enemy enemy = MakeEnemy({0, 0, 0}, "Reload", {}, {{"Reload", reload}});
    enemy.magazine->SetBulletCount(0);
    engine.RunFrames(64);
    // After one second the enemy is still on its way: reloading begins on arrival, not on choosing
    // a point.
    EXPECT_FALSE(reload->IsReloading());
    ASSERT_TRUE(RunUntil([&] { return reload->IsReloading(); }, 64 * 10));
    EXPECT_LE(Math::Distance2D(enemy.Position(), {0, 0, 4}), 0.125f);
    // The time is read in the frame in which reloading begins, so the refill is due exactly 32
    // frames later.
    const double started = engine::Time::ScaledTime();
    ASSERT_TRUE(RunUntil([&] { return enemy.magazine->GetBulletCount() == 31; }, 64));
    EXPECT_NEAR(engine::Time::ScaledTime() - started, 0.5, 1e-9);
    // Taking rounds out again shows that the refill repeats, and that it sets the count instead of
    // adding to it: 3 becomes 31, not 34.
    enemy.magazine->SetBulletCount(3);
    engine.RunFrames(32);
    EXPECT_EQ(enemy.magazine->GetBulletCount(), 31);
}

TEST_F(CombatTest, ReloadWithoutAMapHandsOverAtItsFirstFrame) {
    auto reload = std::make_shared<B::AIReloadBehaviour>();
    reload->targetBehaviour = "Calm";
    const Enemy enemy =
        MakeEnemy({0, 0, 0}, "Reload", {}, {{"Reload", reload}, {"Calm", std::make_shared<B::AIIdleBehaviour>()}});
    BehaviourLog log;
    // The listeners are attached after the enemy was activated and still hear "Reload" being
    // entered, so the start behaviour is enabled in the first frame and not on activation.
    log.Watch(*enemy.controller);
    engine.RunFrames(1);
    EXPECT_EQ(log.entered, (std::vector<std::string>{"Reload", "Calm"}));
}

TEST_F(CombatTest, APhysicalRoundFliesFromTheMuzzleToTheTargetAndDealsTheBulletsDamage) {
    engine::Transform* player = MakeTarget({0, 0, 10});
    auto* dummy = player->GetGameObject().AddComponent<Dummy>();
    VeloranFPSRuntime::WeaponModules::BulletItem item;
    item.damage = 15.0f;
    engine::GameObject* round = engine::GameObject::CreateTemplate("Round");
    round->AddComponent<engine::SphereCollider>()->radius = 0.02f;
    // Without gravity the round flies straight on from the muzzle and cannot drop below the target
    // on the way.
    round->AddComponent<engine::Rigidbody>()->useGravity = false;
    auto* bullet = round->AddComponent<VeloranFPSRuntime::WeaponModules::PhysicsBullet>();
    bullet->SetPoolObjectID("enemy round");
    bullet->SetBulletItem(&item);

    auto shooter = std::make_shared<B::AIPhysicsShootingBehaviour>();
    // The behaviour gets the template's bullet component to fire from; its damage comes from the
    // item set on it.
    shooter->bullet = bullet;
    shooter->impulseAmplifier = 10.0f;
    shooter->queue = 1;
    shooter->queueDelay = 100.0f; // one round
    const Enemy enemy = MakeFighter(shooter, player);
    shooter->fieldOfView = enemy.vision;
    engine::GameObject* muzzle = engine::GameObject::Create("Muzzle");
    // As a child of the enemy the muzzle turns and moves with the body, 1.4 m up and 0.5 m ahead
    // of it.
    muzzle->GetTransform().SetParent(&enemy.object->GetTransform(), false);
    muzzle->GetTransform().SetLocalPosition({0, 1.4f, 0.5f});
    shooter->firePoint = &muzzle->GetTransform();
    // The count going from 31 to 30 marks the moment of firing; the hit comes later, after the
    // flight, and is waited for separately.
    ASSERT_TRUE(RunUntil([&] { return enemy.magazine->GetBulletCount() == 30; }, 64));
    ASSERT_TRUE(RunUntil([&] { return !dummy->hits.empty(); }, 64));
    // One entry means that the round did not report its contact twice in the frame of the hit.
    EXPECT_EQ(dummy->hits.size(), 1u);
    EXPECT_EQ(dummy->hits[0].second, 15.0f);
}

} // namespace
} // namespace ai_test
