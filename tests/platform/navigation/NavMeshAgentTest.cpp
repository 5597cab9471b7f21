/*
 * Drives agents through small levels, checking what they report against where they end up. A
 * typical test activates a mesh, spawns an agent, calls SetDestination, runs frames until the
 * pending path is resolved, and then runs on until the agent stands still. Further tests interrupt
 * that sequence with a warp, a stop, a reset, a disabled component or a new mesh, and check which
 * state survives. The crowd in the navigation world is shared by the agents of a test, so its
 * count is checked as they join and leave. Frames must run between a request and its path.
 */
#include "NavTestSupport.h"

#include "platform/navigation/NavMesh.h"

#include <cmath>
#include <vector>

namespace engine::test {

namespace {
// Tests x alone, with open limits at 14 and 17, so callers have to check separately that z is near
// the wall at 10.
bool InGap(const Vector3& p) {
    return p.x > 14.0f && p.x < 17.0f;
}
} // namespace

TEST_F(NavTest, AgentWalksRoundTheWallThroughTheGapAndStopsAtItsDestination) {
    Activate(WallWithGap());
    NavMeshAgent* a = Spawn({5, 0, 5});
    engine.StepWithoutFixedStep();
    ASSERT_TRUE(a->IsOnNavMesh());
    const Vector3 target{5, 0, 15};

    ASSERT_TRUE(a->SetDestination(target));
    // No frame has run since the request, so the path is still pending. Until it is found the
    // status is invalid and the remaining distance is infinite, while the destination can already
    // be read.
    EXPECT_TRUE(a->IsPathPending());
    EXPECT_FALSE(a->HasPath());
    EXPECT_EQ(a->GetPathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(std::isinf(a->GetRemainingDistance()));
    EXPECT_LT(Horizontal(a->GetDestination(), target), 0.01f);

    ASSERT_TRUE(engine.RunUntil([&] { return !a->IsPathPending(); }, 30));
    EXPECT_TRUE(a->HasPath());
    EXPECT_EQ(a->GetPathStatus(), NavMeshPathStatus::PathComplete);
    const NavMeshPath path = a->GetPath();
    ASSERT_GE(path.corners.size(), 3u) << "a straight line would cross the wall";
    bool turnsInGap = false;
    for (const Vector3& c : path.corners)
        turnsInGap |= InGap(c) && std::abs(c.z - 10.0f) < 1.0f;
    EXPECT_TRUE(turnsInGap);
    EXPECT_LT(Horizontal(path.corners.back(), target), 0.01f);

    // The detour through the gap is about 2 x 10.3 m; the straight line would be 10 m.
    float previous = a->GetRemainingDistance();
    EXPECT_GT(previous, 18.0f);
    // The distance left is measured along the corners, so at the start it matches the path's whole
    // length.
    EXPECT_NEAR(previous, path.Length(), 0.2f);
    // Samples are ten frames apart, and the distance must shrink between each pair. An agent that
    // stalls or turns back on its way to the gap fails here.
    for (int i = 0; i < 10; ++i) {
        engine.RunFrames(10);
        const float now = a->GetRemainingDistance();
        EXPECT_LT(now, previous) << "after " << (i + 1) * 10 << " frames";
        previous = now;
    }

    bool crossedOutsideGap = false;
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            const Vector3 p = a->GetTransform().GetPosition();
            // The flag is gathered on every check, so one bad crossing is remembered even if the
            // agent ends in the right place. The band reaches from z = 9.8 to 10.2.
            crossedOutsideGap |= std::abs(p.z - 10.0f) < 0.2f && !InGap(p);
            // Zero velocity can stand for arrival because the loop above has already seen the
            // agent moving. HasPath must hold too, since an arrived agent keeps its path.
            return a->HasPath() && a->GetVelocity().SqrMagnitude() == 0.0f;
        },
        1200));
    EXPECT_FALSE(crossedOutsideGap);
    const Vector3 end = a->GetTransform().GetPosition();
    EXPECT_LT(Horizontal(end, target), 0.06f);
    EXPECT_LT(a->GetRemainingDistance(), 0.06f);
    EXPECT_EQ(a->GetPathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_FALSE(a->IsPathPending());
    EXPECT_EQ(a->GetDesiredVelocity().SqrMagnitude(), 0.0f);
    EXPECT_EQ(end, a->GetNextPosition());
    engine.RunFrames(30);
    EXPECT_EQ(a->GetTransform().GetPosition(), end) << "an arrived agent stays put";
}

// One row of the level table. The level is held as a function pointer, so its geometry is built
// when the test runs and not while the table is being set up.
struct ReachCase {
    // Becomes the end of the generated test's name, so it has to be unique and a valid GoogleTest
    // name, without spaces.
    const char* name;
    NavMeshGeometry (*level)();
    Vector3 start;
    Vector3 target;
    // A strict lower bound in metres on the found path. For OpenFloor the straight line is 16 x
    // sqrt(2) = 22.6 m, just over its bound of 22.
    float minimumPathLength;
};

class AgentReachTest : public NavTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(AgentReachTest, ReachesTheTargetAlongACompletePath) {
    const ReachCase& c = GetParam();
    Activate(c.level());
    NavMeshAgent* a = Spawn(c.start);
    ASSERT_TRUE(a->SetDestination(c.target));
    // The path must be resolved before its status and length are read, because a pending path
    // reports PathInvalid.
    ASSERT_TRUE(engine.RunUntil([&] { return !a->IsPathPending(); }, 60));
    EXPECT_EQ(a->GetPathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_GT(a->GetPath().Length(), c.minimumPathLength);
    ASSERT_TRUE(RunUntilArrived(*a, 3000));
    EXPECT_LT(Horizontal(a->GetTransform().GetPosition(), c.target), 0.06f);
}

INSTANTIATE_TEST_SUITE_P(Levels, AgentReachTest,
                         ::testing::Values(ReachCase{"OpenFloor", &Floor, {2, 0, 2}, {18, 0, 18}, 22.0f},
                                           ReachCase{"WallWithGap", &WallWithGap, {2, 0, 12}, {19, 0, 8}, 17.0f},
                                           // Snake through the maze: right, left, right: well over three widths.
                                           ReachCase{"BoxMaze", &BoxMaze, {2, 0, 2}, {2, 0, 18}, 45.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavTest, StoppingDistanceStopsTheAgentShortOfTheDestination) {
    for (float stopping : {0.0f, 1.0f, 2.5f}) {
        SCOPED_TRACE(stopping);
        Activate(Floor());
        NavMeshAgent* a = Spawn({2, 0, 2});
        a->stoppingDistance = stopping;
        ASSERT_TRUE(a->SetDestination({2, 0, 18}));
        ASSERT_TRUE(RunUntilArrived(*a));
        // Start and target share x = 2, so the walk is along z and the gap to 18 is the whole
        // distance left.
        const float left = 18.0f - a->GetTransform().GetPosition().z;
        // A stopping distance under 0.05 m is treated as 0.05. The limits are therefore 0.06, 1.01
        // and 2.51 m for the three passes.
        EXPECT_LE(left, std::max(stopping, 0.05f) + 0.01f);
        // Braking from full speed takes under v^2 / 2a = 0.77 m past the point where it stops steering.
        EXPECT_GE(left, stopping - 0.8f);
        EXPECT_NEAR(a->GetRemainingDistance(), left, 0.02f);
        // The agent now stands near (2, 0, 18), which is also the next pass's target. It has to be
        // gone before another agent walks there.
        Object::Destroy(&a->GetGameObject());
        engine.RunFrames(1);
    }
}

TEST_F(NavTest, UnreachableTargetGivesAPartialPathEndingAtTheNearestReachablePoint) {
    Activate(FloorAndIsland());
    NavMeshAgent* a = Spawn({2, 0, 5});
    ASSERT_TRUE(a->SetDestination({16, 0, 5})) << "the island is on the mesh, only out of reach";
    ASSERT_TRUE(engine.RunUntil([&] { return !a->IsPathPending(); }, 60));
    EXPECT_TRUE(a->HasPath());
    EXPECT_EQ(a->GetPathStatus(), NavMeshPathStatus::PathPartial);
    // The floor ends at x = 10, less the 0.5 m agent radius.
    const Vector3 nearest{9.5f, 0, 5};
    EXPECT_LT(Horizontal(a->GetPath().corners.back(), nearest), 0.3f);
    // Arrival here means reaching the end of the partial path, 6.5 m short of the requested x =
    // 16. The status stays partial afterwards, which is how a caller can tell this from reaching
    // the target.
    ASSERT_TRUE(RunUntilArrived(*a));
    EXPECT_LT(Horizontal(a->GetTransform().GetPosition(), nearest), 0.3f);
    EXPECT_EQ(a->GetPathStatus(), NavMeshPathStatus::PathPartial);
}

TEST_F(NavTest, DestinationOffTheMeshIsRefusedAndTheOldPathKept) {
    Activate(WallWithGap());
    NavMeshAgent* a = Spawn({5, 0, 5});
    const Vector3 target{5, 0, 15};
    ASSERT_TRUE(a->SetDestination(target));
    engine.RunFrames(20);
    ASSERT_EQ(a->GetPathStatus(), NavMeshPathStatus::PathComplete);
    // Kept for comparison after the refused calls. No frame runs in between, so the value should
    // be the same to within rounding.
    const float remaining = a->GetRemainingDistance();

    // Beyond the snap box (1 m sideways, 2 m up and down, past the 0.5 m eroded rim) in every direction.
    for (const Vector3& off : {Vector3{50, 0, 50}, Vector3{-3, 0, 5}, Vector3{5, 10, 5}, Vector3{5, -10, 5}})
        EXPECT_FALSE(a->SetDestination(off)) << off.ToString();
    EXPECT_LT(Horizontal(a->GetDestination(), target), 0.01f);
    EXPECT_TRUE(a->HasPath());
    EXPECT_FALSE(a->IsPathPending());
    EXPECT_EQ(a->GetPathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(a->GetRemainingDistance(), remaining, 0.01f);
    ASSERT_TRUE(RunUntilArrived(*a));
    EXPECT_LT(Horizontal(a->GetTransform().GetPosition(), target), 0.06f);

    // Just inside the snap box a point off the surface is taken and snapped onto its rim.
    ASSERT_TRUE(a->SetDestination({-0.1f, 0, 5}));
    // The rim is expected between x = 0.5 and 0.8, so the point at -0.1 is 0.6 to 0.9 m away and
    // within the 1 m reach. The refused point at x = -3 was at least 3.5 m away.
    EXPECT_GE(a->GetDestination().x, 0.5f);
    EXPECT_LE(a->GetDestination().x, 0.8f);
}

TEST_F(NavTest, WarpMovesTheAgentAtOnceAndDropsItsPath) {
    Activate(WallWithGap());
    NavMeshAgent* a = Spawn({5, 0, 5});
    ASSERT_TRUE(a->SetDestination({18, 0, 2}));
    engine.RunFrames(20);
    // The agent must be moving before the warp, or the zero velocity checked afterwards would
    // prove nothing.
    ASSERT_GT(a->GetVelocity().Magnitude(), 1.0f);

    const Vector3 across{5, 0, 15}; // on the other side of the wall: no walking gets there in one call
    ASSERT_TRUE(a->Warp(across));
    EXPECT_LT(Horizontal(a->GetTransform().GetPosition(), across), 0.01f);
    EXPECT_LT(Horizontal(a->GetNextPosition(), across), 0.01f);
    EXPECT_FALSE(a->HasPath());
    EXPECT_FALSE(a->IsPathPending());
    EXPECT_EQ(a->GetPathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_EQ(a->GetVelocity().SqrMagnitude(), 0.0f);
    EXPECT_TRUE(a->IsOnNavMesh());
    // A path or velocity left over from before the warp would show up as drift during these
    // frames.
    engine.RunFrames(30);
    EXPECT_LT(Horizontal(a->GetTransform().GetPosition(), across), 0.01f) << "no path: the agent stays";

    // A warp to a point off the mesh returns false and leaves the agent where it stood. The walk
    // below shows that it still takes destinations after both calls.
    EXPECT_FALSE(a->Warp({50, 0, 50}));
    EXPECT_LT(Horizontal(a->GetTransform().GetPosition(), across), 0.01f);
    ASSERT_TRUE(a->SetDestination({5, 0, 18}));
    ASSERT_TRUE(RunUntilArrived(*a));
}

TEST_F(NavTest, StoppedAgentKeepsItsPathAndWalksOnWhenReleased) {
    Activate(Floor());
    NavMeshAgent* a = Spawn({2, 0, 2});
    ASSERT_TRUE(a->SetDestination({2, 0, 18}));
    engine.RunFrames(30);
    ASSERT_GT(a->GetVelocity().Magnitude(), 3.0f);

    a->isStopped = true;
    // Braking takes time, so 60 frames pass before the velocity is checked. The position is then
    // compared exactly over 30 more frames, which would catch even a slow creep.
    engine.RunFrames(60);
    EXPECT_EQ(a->GetVelocity().SqrMagnitude(), 0.0f);
    const Vector3 held = a->GetTransform().GetPosition();
    engine.RunFrames(30);
    EXPECT_EQ(a->GetTransform().GetPosition(), held);
    EXPECT_TRUE(a->HasPath());
    EXPECT_EQ(a->GetPathStatus(), NavMeshPathStatus::PathComplete);
    // The path is a straight line along z, so the distance left is 18 minus the held z. It is
    // still being measured although the agent stands.
    EXPECT_NEAR(a->GetRemainingDistance(), 18.0f - held.z, 0.05f);

    a->isStopped = false;
    ASSERT_TRUE(RunUntilArrived(*a));
    EXPECT_NEAR(a->GetTransform().GetPosition().z, 18.0f, 0.06f);
}

TEST_F(NavTest, ResetPathBringsTheAgentToAStop) {
    Activate(Floor());
    NavMeshAgent* a = Spawn({2, 0, 2});
    ASSERT_TRUE(a->SetDestination({2, 0, 18}));
    engine.RunFrames(30);
    a->ResetPath();
    EXPECT_FALSE(a->HasPath());
    EXPECT_EQ(a->GetPathStatus(), NavMeshPathStatus::PathInvalid);
    // Without a path the distance is 0, not infinity as it is while a path is pending. Callers
    // that test for a small remaining distance must therefore check HasPath as well.
    EXPECT_EQ(a->GetRemainingDistance(), 0.0f);
    // ResetPath drops the path at once, but the test gives the agent 60 frames to slow down. After
    // Warp the velocity is already zero without running a frame.
    engine.RunFrames(60);
    EXPECT_EQ(a->GetVelocity().SqrMagnitude(), 0.0f);
    EXPECT_LT(a->GetTransform().GetPosition().z, 6.0f) << "it stopped where it was, far from the old destination";
}

TEST_F(NavTest, EnabledAgentsJoinTheCrowdAndDisabledOrDestroyedOnesLeave) {
    Activate(Floor());
    NavMeshAgent* a = Spawn({2, 0, 2}, "A");
    NavMeshAgent* b = Spawn({6, 0, 2}, "B");
    EXPECT_EQ(World().CrowdAgentCount(), 2);
    EXPECT_TRUE(a->IsOnNavMesh());

    a->SetEnabled(false);
    // The count is read with no frame in between, so leaving the crowd has to happen inside
    // SetEnabled. The same goes for joining again below.
    EXPECT_EQ(World().CrowdAgentCount(), 1);
    EXPECT_EQ(a->GetCrowdIndex(), -1);
    EXPECT_FALSE(a->IsOnNavMesh());
    EXPECT_FALSE(a->SetDestination({2, 0, 18})) << "a disabled agent takes no destination";
    EXPECT_EQ(World().GetAgents(), std::vector<NavMeshAgent*>{b});

    a->SetEnabled(true);
    EXPECT_EQ(World().CrowdAgentCount(), 2);
    ASSERT_TRUE(a->SetDestination({2, 0, 18}));
    engine.RunFrames(10);
    // Deactivating the whole object must take the agent out just as disabling the component does.
    // The one left in the crowd is A.
    b->GetGameObject().SetActive(false);
    EXPECT_EQ(World().CrowdAgentCount(), 1);
    a->SetEnabled(false);
    const Vector3 parked = a->GetTransform().GetPosition();
    EXPECT_FALSE(a->HasPath()) << "leaving the crowd drops the path";
    engine.RunFrames(30);
    EXPECT_EQ(a->GetTransform().GetPosition(), parked);

    b->GetGameObject().SetActive(true);
    // B is back while A is still disabled, so the count is 1 and not 2.
    EXPECT_EQ(World().CrowdAgentCount(), 1);
    Object::Destroy(&b->GetGameObject());
    // Destroyed objects get a frame to go before the crowd is counted.
    engine.RunFrames(1);
    EXPECT_EQ(World().CrowdAgentCount(), 0);
    EXPECT_TRUE(World().GetAgents().empty());
}

TEST_F(NavTest, AgentsWaitForAMeshAndMoveToANewOneWithTheirDestinations) {
    NavMeshAgent* a = Spawn({2, 0, 2});
    EXPECT_FALSE(a->IsOnNavMesh());
    // Without a mesh the request is refused and not stored, so it has to be made again once the
    // floor is active.
    EXPECT_FALSE(a->SetDestination({18, 0, 18}));
    EXPECT_EQ(World().CrowdAgentCount(), 0);

    Activate(Floor());
    EXPECT_TRUE(a->IsOnNavMesh());
    ASSERT_TRUE(a->SetDestination({18, 0, 18}));
    engine.RunFrames(30);

    // The same level again with a wall: the agent keeps going where it went, round the new wall.
    Activate(WallWithGap());
    EXPECT_TRUE(a->IsOnNavMesh());
    // The agent must be moved to the new mesh, not added a second time. SetDestination is not
    // called again, so the arrival below depends on the destination being carried over.
    EXPECT_EQ(World().CrowdAgentCount(), 1);
    ASSERT_TRUE(RunUntilArrived(*a, 3000));
    EXPECT_LT(Horizontal(a->GetTransform().GetPosition(), {18, 0, 18}), 0.06f);

    // Taking the mesh away drops the path and the agent's place on the mesh, with no frame needed.
    World().SetNavMesh(nullptr);
    EXPECT_FALSE(a->IsOnNavMesh());
    EXPECT_FALSE(a->HasPath());
}

TEST_F(NavTest, CrowdGrowsPastItsFirstCapacityWithoutLosingPaths) {
    Activate(Floor());
    NavMeshAgent* first = Spawn({1, 0, 1});
    ASSERT_TRUE(first->SetDestination({1, 0, 19}));
    // Sends the first agent on its way before the others arrive, so that the crowd grows while it
    // has a path to lose.
    engine.RunFrames(5);
    std::vector<NavMeshAgent*> all{first};
    // With the first agent this makes kInitialCapacity + 6, so the crowd must grow. The newcomers
    // stand in rows of up to eight, 2 m apart: i = 9 gives x = 5, z = 4. Their smallest x is 3,
    // which leaves the first agent's lane at x = 1 free.
    for (int i = 1; i < NavigationWorld::kInitialCapacity + 6; ++i)
        all.push_back(Spawn({3.0f + static_cast<float>(i % 8) * 2.0f, 0, 2.0f + static_cast<float>(i / 8) * 2.0f}));
    EXPECT_EQ(World().CrowdAgentCount(), NavigationWorld::kInitialCapacity + 6);
    for (const NavMeshAgent* a : all)
        EXPECT_TRUE(a->IsOnNavMesh());
    const bool arrived = RunUntilArrived(*first, 3000);
    EXPECT_TRUE(arrived) << first->GetTransform().GetPosition().ToString() << " pending " << first->IsPathPending()
                         << " has " << first->HasPath() << " v " << first->GetVelocity().ToString() << " rem "
                         << first->GetRemainingDistance();
    EXPECT_LT(Horizontal(first->GetTransform().GetPosition(), {1, 0, 19}), 0.6f);
}

TEST_F(NavTest, UpdatePositionAndRotationControlWhatTheTransformFollows) {
    Activate(Floor());
    NavMeshAgent* a = Spawn({2, 0, 10});
    a->updatePosition = false;
    // 90 degrees per second is 1.5 degrees in a frame of 1/60 s. The 40 frames below can turn it
    // by 60 degrees at most, and the 60 frames after them leave ample time to reach 90.
    a->angularSpeed = 90.0f;
    ASSERT_TRUE(a->SetDestination({18, 0, 10})); // walks along +x; the object faces +z
    float previousYaw = a->GetTransform().GetEulerAngles().y;
    for (int i = 0; i < 40; ++i) {
        engine.Frame();
        const float yaw = a->GetTransform().GetEulerAngles().y;
        // DeltaAngle takes the shorter way round, so a yaw that wraps from 359 to 1 counts as 2
        // degrees.
        EXPECT_LE(std::abs(Mathf::DeltaAngle(previousYaw, yaw)), 90.0f / 60.0f + 0.01f) << "frame " << i;
        previousYaw = yaw;
    }
    // The simulated agent has walked on past x = 3 while the transform has not moved at all. Code
    // that turns updatePosition off has to read GetNextPosition and move the object itself.
    EXPECT_EQ(a->GetTransform().GetPosition(), Vector3(2, 0, 10));
    EXPECT_GT(a->GetNextPosition().x, 3.0f);
    engine.RunFrames(60);
    EXPECT_NEAR(a->GetTransform().GetEulerAngles().y, 90.0f, 1.0f) << "turned to face +x";

    a->updatePosition = true;
    a->updateRotation = false;
    a->GetTransform().SetEulerAngles({0, 0, 0});
    // One frame is enough for the transform to jump to the simulated position, while the yaw set
    // by hand is left alone.
    engine.Frame();
    EXPECT_EQ(a->GetTransform().GetPosition(), a->GetNextPosition());
    EXPECT_NEAR(a->GetTransform().GetEulerAngles().y, 0.0f, 1e-3f);
}

namespace {
/// Runs six agents through the maze in a fresh engine and returns where they are after four seconds.
std::vector<Vector3> RunMazeScenario() {
    Engine e{EngineConfig{true, 1.0f / 60.0f, 7}};
    auto data = NavMeshBuilder::Build(BoxMaze(), {}, "maze");
    e.GetService<NavigationWorld>().SetNavMesh(data);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 6; ++i) {
        GameObject* go = GameObject::Create("A");
        // Starts run from x = 2 to 17 and goals from 18 to 3, so the agents' left-to-right order
        // is reversed and they have to pass one another. That makes the result depend on avoidance
        // as well as on the paths.
        go->GetTransform().SetPosition({2.0f + 3.0f * static_cast<float>(i), 0, 2});
        agents.push_back(go->AddComponent<NavMeshAgent>());
        agents.back()->SetDestination({18.0f - 3.0f * static_cast<float>(i), 0, 18});
    }
    e.RunFrames(240);
    std::vector<Vector3> out;
    for (const NavMeshAgent* a : agents)
        out.push_back(a->GetTransform().GetPosition());
    return out;
}
} // namespace

TEST_F(NavTest, TwoRunsOfTheSameScenarioEndInTheSamePlaces) {
    const std::vector<Vector3> first = RunMazeScenario();
    const std::vector<Vector3> second = RunMazeScenario();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // The coordinates are compared exactly and without a tolerance, because the same inputs
        // must give the same bits. A small difference in one frame could grow over the 240.
        EXPECT_EQ(first[i].x, second[i].x) << "agent " << i;
        EXPECT_EQ(first[i].y, second[i].y) << "agent " << i;
        EXPECT_EQ(first[i].z, second[i].z) << "agent " << i;
        // Guards against an empty success: agents that never moved would also match between the
        // runs.
        EXPECT_GT(Horizontal(first[i], {2.0f + 3.0f * static_cast<float>(i), 0, 2}), 3.0f) << "agent " << i;
    }
}

} // namespace engine::test
