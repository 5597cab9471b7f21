// Follow, patrol and run-away behaviours on a real navigation mesh, and the 2-D animator's smoothing.

#include "BehaviourTestSupport.h"

#include "ai/Animation/NavMeshAnimatorSystem2D.h"
#include "ai/Animation/RandomizeEnemyCharacter.h"
#include "ai/Animation/WaitForReach.h"
#include "ai/Behaviours/AIFollowBehaviour.h"
#include "ai/Behaviours/AIPatrolBehaviour.h"
#include "ai/Behaviours/AIRunAwayVisionBehaviour.h"
#include "ai/Core/AIIdleBehaviour.h"

#include "foundation/Mathematics/Math.h"

#include "platform/core/Time.h"

namespace ai_test {
namespace {

using Patrol = B::AIPatrolBehaviour;
using VeloranFPSRuntime::CoreModules::Mathematics::Math;

// Enemies walk through the arena under behaviours registered by name, and a hand-over shows as the
// active name changing to the one in targetBehaviour. The tests advance by frames, for a fixed
// number or until a condition holds within a limit, and then read the agent's destination, its
// distances and the active name. The patrol fixture supplies a square of way points and records
// the order in which they are headed for. The later tests leave behaviours aside and check the
// helpers around an agent: the body that trails it, the wait for its arrival and the choice of a
// body variant.
class PatrolTest : public ArenaTest {
protected:
    /// Square of four points 6 m apart; the enemy starts off the square.
    Enemy MakePatroller(const std::shared_ptr<Patrol>& patrol) {
        // Points 0 to 3 run around the square. From the start at (-3, -3) point 3 is 4.2 m away
        // and points 0 and 2 are 9.5 m away, which settles the nearest pick.
        map = MakeMap({{0, 0, 6}, {6, 0, 6}, {6, 0, 0}, {0, 0, 0}});
        patrol->map = map;
        Enemy enemy = MakeEnemy({-3, 0, -3}, "Patrol", {},
                                {{"Patrol", patrol}, {"Done", std::make_shared<B::AIIdleBehaviour>()}});
        engine.RunFrames(1); // starts the patrol
        return enemy;
    }
    /// The points the patrol heads for, in order, over `frames` frames (the first one is picked on enable).
    std::vector<int> Visits(const Enemy& enemy, const Patrol& patrol, int frames, std::size_t stopAfter = 100) {
        // The index is sampled once a frame and noted only when it changes, so picking the same
        // point twice in a row leaves one entry.
        std::vector<int> visits{patrol.GetCurrentIndex()};
        for (int i = 0; i < frames && visits.size() < stopAfter; ++i) {
            engine.RunFrames(1);
            // Tested before the index is read, so nothing is noted once the patrol has handed
            // over.
            if (enemy.controller->GetActiveBehaviour() != "Patrol") break;
            if (patrol.GetCurrentIndex() != visits.back()) visits.push_back(patrol.GetCurrentIndex());
        }
        return visits;
    }
    AI::WayPointMap* map = nullptr;
};

TEST_F(PatrolTest, OrdersVisitThePointsAsTheirTypeSays) {
    struct Case {
        Patrol::PatrolType type;
        std::vector<int> visits;
        std::string behaviourAfter;
    };
    // The sequential patrol heads for index 1 first and wraps from 3 to 0, while the finite one
    // ends its list at 3.
    const Case cases[] = {
        {Patrol::PatrolType::Sequential, {1, 2, 3, 0, 1}, "Patrol"},
        // A finite patrol stays on its last point and hands over once it stands there.
        {Patrol::PatrolType::Finite, {1, 2, 3}, "Done"},
        // The point nearest to the start is (0, 0, 0), index 3, and the patrol then stays on it.
        {Patrol::PatrolType::Nearest, {3}, "Patrol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto patrol = std::make_shared<Patrol>();
        patrol->patrolType = c.type;
        patrol->targetBehaviour = "Done";
        const Enemy enemy = MakePatroller(patrol);
        // Recording stops once the expected number of visits is reached, with 40 s as the limit.
        // The nearest case expects one visit, already noted on enable, so its loop runs no frames.
        EXPECT_EQ(Visits(enemy, *patrol, 60 * 40, c.visits.size()), c.visits);
        // For the finite patrol the record ends as it sets out for point 3; these 6 s cover the
        // last 6 m side and the hand-over. For the other two they show that the patrol goes on.
        engine.RunFrames(60 * 6);
        EXPECT_EQ(enemy.controller->GetActiveBehaviour(), c.behaviourAfter);
        Remove(enemy.object);
        // Each case makes its own map, so the old one is removed along with the enemy.
        Remove(&map->GetGameObject());
    }
}

TEST_F(PatrolTest, TheDefaultStoppingDistanceStillReachesEachPointAndEndingRestoresIt) {
    auto patrol = std::make_shared<Patrol>(); // targetDistance 1 m, tolerance 0.125 m
    const Enemy enemy = MakePatroller(patrol);
    // The patrol puts its own target distance on the agent. The 10 m that the agent has outside
    // the patrol exceed the 6 m between points and would let it stop before walking a side.
    EXPECT_EQ(enemy.agent->stoppingDistance, 1.0f);
    // Recording ends in the frame that heads for point 0, just as point 3 counts as reached. The
    // 1.2 m allowed below lies a little over distance plus tolerance, 1.125 m.
    EXPECT_EQ(Visits(enemy, *patrol, 60 * 40, 4), (std::vector<int>{1, 2, 3, 0}));
    // Each point was reached within the stopping distance, not skipped from afar.
    EXPECT_LE(Math::Distance2D(enemy.Position(), map->GetPointPosition(3)), 1.2f);
    enemy.controller->SwitchBehaviour("Done");
    EXPECT_EQ(enemy.agent->stoppingDistance, 10.0f);
}

TEST_F(PatrolTest, RandomPicksStayInTheListAndAMissingOrEmptyMapHandsOver) {
    auto random = std::make_shared<Patrol>();
    random->patrolType = Patrol::PatrolType::Random;
    const Enemy walker = MakePatroller(random);
    // Each call makes a new pick, so 200 calls test the range of the indices without walking
    // anywhere.
    for (int i = 0; i < 200; ++i) {
        const int next = random->GetPoints();
        EXPECT_GE(next, 0);
        EXPECT_LT(next, 4);
    }
    Remove(walker.object);

    // The first pass leaves the map unset and the second gives one without points; both have to
    // end in the same hand-over.
    for (const bool emptyMap : {false, true}) {
        SCOPED_TRACE(emptyMap);
        auto patrol = std::make_shared<Patrol>();
        patrol->targetBehaviour = "Done";
        if (emptyMap) patrol->map = MakeMap({});
        const Enemy enemy =
            MakeEnemy({0, 0, 0}, "Patrol", {}, {{"Patrol", patrol}, {"Done", std::make_shared<B::AIIdleBehaviour>()}});
        // The pick returns 0 here although no such point exists, so a caller must not take the
        // result as proof of a valid index.
        EXPECT_EQ(patrol->GetPoints(), 0);
        engine.RunFrames(2);
        EXPECT_EQ(enemy.controller->GetActiveBehaviour(), "Done");
        Remove(enemy.object);
    }
}

TEST_F(ArenaTest, FollowWalksToItsTargetAndLeavesAtOnceWithoutOne) {
    engine::Transform* player = MakeTarget({0, 0, 12});
    auto follow = std::make_shared<B::AIFollowBehaviour>();
    follow->targetBehaviour = "Lost";
    const Enemy enemy = MakeEnemy({0, 0, 0}, "Follow", {player},
                                  {{"Follow", follow}, {"Lost", std::make_shared<B::AIIdleBehaviour>()}});
    // The vision exists only once the enemy is made, so it is handed to the behaviour afterwards,
    // before any further frame runs.
    follow->fieldOfView = enemy.vision;
    ASSERT_TRUE(RunUntil([&] { return Math::Distance2D(enemy.Position(), player->GetPosition()) < 3.0f; }, 60 * 6));
    EXPECT_EQ(enemy.controller->GetActiveBehaviour(), "Follow");

    // Behind the enemy the target is out of the cone: the next check loses it, and the follow hands over in the
    // frame it finds no target.
    player->SetPosition(enemy.Position() - enemy.object->GetTransform().GetForward() * 6.0f);
    ASSERT_TRUE(RunUntil([&] { return enemy.vision->GetFirstTarget() == nullptr; }, 30));
    // The vision's list can empty after the follow has had its turn in that frame, so the follow
    // gets one more frame to notice.
    engine.RunFrames(1);
    EXPECT_EQ(enemy.controller->GetActiveBehaviour(), "Lost");
}

TEST_F(ArenaTest, RunAwayHeadsAsFarBehindAsTheTargetIsInFrontAndGivesUpWhenItIsLost) {
    struct Case {
        float targetDistance;
        bool flees;
    };
    // The minimum distance is 5 m: a target at 3 m sets off the flight, one at 6 m does not.
    for (const Case c : {Case{3.0f, true}, Case{6.0f, false}}) {
        SCOPED_TRACE(c.targetDistance);
        engine::Transform* player = MakeTarget({0, 0, c.targetDistance});
        auto run = std::make_shared<B::AIRunAwayVisionBehaviour>();
        run->minDistance = 5.0f;
        run->targetBehaviour = "Calm";
        const Enemy enemy =
            MakeEnemy({0, 0, 0}, "Idle", {player}, {{"Run", run}, {"Calm", std::make_shared<B::AIIdleBehaviour>()}});
        run->fieldOfView = enemy.vision;
        // The enemy starts outside the run-away behaviour so that its vision has a frame to work
        // before the switch.
        engine.RunFrames(1);
        enemy.controller->SwitchBehaviour("Run");
        engine.RunFrames(1);
        const engine::Vector3 destination = enemy.agent->GetDestination();
        if (c.flees) {
            // With the enemy at the origin and the target 3 m ahead at z 3, the mirrored
            // destination is z -3, with no shift to the side.
            EXPECT_NEAR(destination.z, -3.0f, 0.05f);
            EXPECT_NEAR(destination.x, 0.0f, 0.05f);
        } else {
            EXPECT_FALSE(enemy.agent->HasPath());
        }
        // Hidden from the vision, the target is lost at the next check and the run-away gives up.
        player->SetPosition({0, 0, -30});
        ASSERT_TRUE(RunUntil([&] { return enemy.controller->GetActiveBehaviour() == "Calm"; }, 30));
        Remove(enemy.object);
        Remove(&player->GetGameObject());
    }
}

TEST_F(ArenaTest, TheTwoDimensionalAnimatorMovesTheBodyAfterItsAgentAndItsSpeedsDecayOnceItStops) {
    engine::GameObject* go = engine::GameObject::Create("Walker");
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    auto* animator = go->AddComponent<AI::NavMeshAnimatorSystem2D>();
    // The animator turns off the agent's own position updates during this frame; from then on the
    // body moves only as the animator moves it.
    engine.RunFrames(1);
    EXPECT_FALSE(agent->updatePosition);
    agent->SetDestination({0, 0, 8});
    engine.RunFrames(60);
    // The body trails the agent by 0.9 of each frame's gap, and the forward speed shows the walk.
    EXPECT_GT(animator->GetVelocity2D().y, 0.1f);
    // While the agent walks, part of each frame's gap is left over, so the two positions have to
    // differ.
    EXPECT_GT(Math::Distance2D(agent->GetNextPosition(), go->GetTransform().GetPosition()), 0.01f);
    EXPECT_NEAR(animator->GetVelocity2D().x, 0.0f, 0.05f);
    ASSERT_TRUE(RunUntil([&] { return agent->GetVelocity().Magnitude() < 1e-3f; }, 600));
    float previous = animator->GetVelocity2D().y;
    // Five samples half a second apart: the speed may stay level or fall but not rise again, with
    // 1e-6 allowed for rounding.
    for (int i = 0; i < 5; ++i) {
        engine.RunFrames(30);
        EXPECT_LE(animator->GetVelocity2D().y, previous + 1e-6f);
        previous = animator->GetVelocity2D().y;
    }
    EXPECT_NEAR(previous, 0.0f, 0.01f);
    // Once the agent stands still the trailing body closes the gap, so both end at nearly the same
    // place.
    EXPECT_LT(Math::Distance2D(agent->GetNextPosition(), go->GetTransform().GetPosition()), 0.05f);
}

/// Waits for its agent to arrive and notes when it did.
class ArrivalWatcher : public engine::Behaviour {
public:
    // Negative until the arrival is noted; scaled time does not go below zero, so a test for >= 0
    // tells whether it was.
    double arrived = -1.0;
    // The routine keeps only a reference to the agent, which therefore has to live until the wait
    // is over.
    engine::Routine Watch(engine::NavMeshAgent& agent) {
        co_await engine::WaitFor(std::make_shared<AI::WaitForReach>(agent));
        arrived = engine::Time::ScaledTime();
    }
};

TEST_F(ArenaTest, WaitForReachEndsWhenTheAgentIsWithinItsStoppingDistance) {
    engine::GameObject* go = engine::GameObject::Create("Walker");
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    agent->stoppingDistance = 2.0f;
    auto* watcher = go->AddComponent<ArrivalWatcher>();
    engine.RunFrames(1);
    // Set before the routine starts, so that the wait judges the walk to z 10.
    agent->SetDestination({0, 0, 10});
    watcher->StartRoutine(watcher->Watch(*agent));
    ASSERT_TRUE(RunUntil([&] { return watcher->arrived >= 0.0; }, 60 * 10));
    // The agent halts 2 m short of its destination, which puts the body at z 10 - 2 = 8.
    EXPECT_NEAR(agent->GetRemainingDistance(), 2.0f, 0.1f);
    EXPECT_NEAR(go->GetTransform().GetPosition().z, 8.0f, 0.1f);
}

TEST_F(ArenaTest, ARandomBodySwitchesOnExactlyOneVariant) {
    std::vector<int> chosen(3, 0);
    for (int run = 0; run < 30; ++run) {
        engine::GameObject* enemy = engine::GameObject::Create("Enemy");
        auto* body = enemy->AddComponent<RandomizeEnemyCharacter>();
        std::vector<engine::GameObject*> variants;
        for (int i = 0; i < 3; ++i) {
            variants.push_back(engine::GameObject::Create("Variant"));
            // All variants start switched off, so the one found active later must have been
            // switched on by the component.
            variants.back()->SetActive(false);
            body->varientMeshes.emplace_back(variants.back());
        }
        engine.RunFrames(1);
        int active = 0;
        for (engine::GameObject* v : variants)
            active += v->GetActiveSelf() ? 1 : 0;
        EXPECT_EQ(active, 1);
        // An assertion that ends the test, because the index is used to address the vectors below.
        ASSERT_GE(body->GetChosenIndex(), 0);
        ++chosen[static_cast<std::size_t>(body->GetChosenIndex())];
        EXPECT_TRUE(variants[static_cast<std::size_t>(body->GetChosenIndex())]->GetActiveSelf());
        // Enemies from earlier runs stay in the scene, so only in the first run is this body the
        // sole candidate for the shared instance.
        if (run == 0) {
            EXPECT_EQ(RandomizeEnemyCharacter::instance.Get().Get(), body);
        }
    }
    // If the three variants are equally likely, 30 runs leave one out with a chance of about 1.6
    // in 100,000.
    for (int count : chosen)
        EXPECT_GT(count, 0); // every variant comes up
}

} // namespace
} // namespace ai_test
