// Each condition on an enemy: what it reads from its owner, when it holds, and the edges designers meet (the
// frame of a hit, a delay's restart, a target seen only once, a tag found a second later, arrival inside the
// stopping distance on a real navigation mesh).

#include "tests/ai/AITestSupport.h"

#include "ai/Conditions/Conditions.h"
#include "ai/Core/NavMeshAIController.h"
#include "ai/Health/AICharacterHealth.h"
#include "ai/Health/WeaponBullet.h"
#include "ai/Vision/FixedFieldOfView.h"

#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationWorld.h"

#include <gtest/gtest.h>

namespace ai_test {
namespace {

using VeloranFPSRuntime::AIModules::AICharacterHealth;
using VeloranFPSRuntime::AIModules::FixedFieldOfView;
using VeloranFPSRuntime::AIModules::NavMeshAIController;
using namespace VeloranFPSRuntime::AIModules::Conditions;

// Tests AI conditions in two ways. Some tests hand a condition to a transition, run frames and
// watch which behaviour is active or what the journal logs; others build one with `Initialized`
// and ask `IsExecuted` directly. The enemy is made inactive, so a test adds its transitions and
// extra components first and then calls `Activate`, which also runs frame 1. `ArrivalTest` extends
// the same enemy with a floor mesh and an agent for the conditions that need real movement.
class ConditionsTest : public AITest {
protected:
    /// An enemy with health, magazine and vision; `Activate` wakes it with behaviour "A" active.
    NavMeshAIController* controller = MakeInactive<NavMeshAIController>();
    // The components below are added through `controller`, so it has to stay declared first:
    // members are initialized in declaration order.
    AICharacterHealth* health = controller->GetGameObject().AddComponent<AICharacterHealth>();
    WeaponBullet* bullets = controller->GetGameObject().AddComponent<WeaponBullet>();
    FixedFieldOfView* vision = controller->GetGameObject().AddComponent<FixedFieldOfView>();
    JournalBehaviour* a = AddJournal(*controller, "A");
    JournalBehaviour* b = AddJournal(*controller, "B");

    void Activate() {
        controller->SetStartBehaviour("A");
        controller->GetGameObject().SetActive(true);
        engine.Frame();
    }
    /// `condition`, initialized on the controller.
    template <class T> std::unique_ptr<T> Initialized(std::unique_ptr<T> condition) {
        // For a condition the test keeps and queries itself, with no transition holding it. The
        // controller is passed by reference and need not be active yet.
        condition->Internal_Initialize(*controller);
        return condition;
    }
    /// Frames until the controller leaves "A" (its transitions tested each frame); -1 within `max` frames.
    int FramesUntilB(int max) {
        // The frame runs before the check, so the result counts frames run, starting at 1. The -1
        // of a timeout lies far outside the tolerances used by the callers, so it fails their
        // checks.
        for (int i = 1; i <= max; ++i) {
            engine.Frame();
            if (controller->GetActiveBehaviour() == "B") return i;
        }
        return -1;
    }
};

TEST_F(ConditionsTest, HealthAndBulletComparisons) {
    Activate();
    struct Case {
        Comparison comparison;
        float measured;
        std::int32_t value;
        bool holds;
    };
    // Each operator gets one case that holds and one that does not. 49.5 against 50 must be less
    // and not equal, which fails if health is rounded to a whole number before comparing.
    const Case cases[] = {
        {Comparison::Less, 49.5f, 50, true},     {Comparison::Less, 50.0f, 50, false},
        {Comparison::Greater, 51.0f, 50, true},  {Comparison::Greater, 50.0f, 50, false},
        {Comparison::Equal, 50.0f, 50, true},    {Comparison::Equal, 49.5f, 50, false},
        {Comparison::NotEqual, 49.5f, 50, true}, {Comparison::NotEqual, 50.0f, 50, false},
    };
    auto byHealth = Initialized(std::make_unique<HealthCompareCondition>());
    auto byBullets = Initialized(std::make_unique<WeaponBulletCondition>());
    for (const Case& k : cases) {
        health->SetHealth(k.measured);
        byHealth->SetComparison(k.comparison);
        byHealth->SetValue(k.value);
        EXPECT_EQ(byHealth->IsExecuted(), k.holds) << "health " << k.measured << " against " << k.value;
        // Bullets are whole numbers, so the 49.5 cases are for health only: 49.5 cast to int and
        // back gives 49, which differs. The five cases with 50 or 51 go on to the magazine.
        if (k.measured != static_cast<float>(static_cast<int>(k.measured))) continue;
        bullets->SetBulletCount(static_cast<std::int32_t>(k.measured));
        byBullets->SetComparison(k.comparison);
        byBullets->SetValue(k.value);
        EXPECT_EQ(byBullets->IsExecuted(), k.holds) << "bullets " << k.measured << " against " << k.value;
    }
    EXPECT_EQ(WeaponBullet().GetBulletCount(), 31) << "a magazine is made full";
}

/// Deals damage to its object's health in its Update of one given frame.
class Hitter : public engine::Behaviour {
public:
    // `now` counts up from 0, so -1 matches no frame and nothing is hit until a test sets this.
    int frame = -1;
    int now = 0;
    void Update() override {
        if (++now == frame) GetComponent<AICharacterHealth>()->TakeDamage(10.0f);
    }
};

// The expected count of 2 is one enable from the start plus one from the restart. A condition that
// stayed true after the hit would restart A again in the ten frames that follow and raise the
// count.
TEST_F(ConditionsTest, DamageHoldsOnlyInTheFrameOfTheHit) {
    // A restarts itself when hit: each firing logs one more enable. The integer form behaves the same.
    a->AddTransition(To("A", std::make_unique<OnTakeDamageCondition>()));
    b->AddTransition(To("B", std::make_unique<OnTakeDamageIntCondition>()));
    auto* hitter = controller->GetGameObject().AddComponent<Hitter>();
    hitter->frame = 3;
    Activate(); // frame 1
    engine.RunFrames(2);
    EXPECT_EQ(journal.With("A:enable").size(), 2u) << "the hit of frame 3 fired in frame 3";
    engine.RunFrames(10);
    EXPECT_EQ(journal.With("A:enable").size(), 2u) << "and in no later frame";

    controller->SwitchBehaviour("B");
    // Relative to `now`, which has reached 13 (1 + 2 + 10 frames), so the hit lands in frame 15,
    // after the switch to B. The switch logs B's first enable and the hit its second.
    hitter->frame = hitter->now + 2;
    engine.RunFrames(12);
    EXPECT_EQ(journal.With("B:enable").size(), 2u);
}

TEST_F(ConditionsTest, ADelayCountsFromEachActivation) {
    auto delay = std::make_unique<DelayCondition>();
    delay->SetDelay(0.5f);
    a->AddTransition(To("B", std::move(delay)));
    b->AddTransition(To("A", std::make_unique<FlagCondition>(false)));
    Activate();
    // 0.5 s comes to 30 frames at 60 per second; one frame either way is allowed.
    EXPECT_NEAR(FramesUntilB(120), 30, 1);
    // If the delay kept its old start time it would already have run out, and B would return
    // almost at once instead of after another 30 frames.
    controller->SwitchBehaviour("A"); // a restart starts the wait again
    EXPECT_NEAR(FramesUntilB(120), 30, 1);
}

TEST_F(ConditionsTest, TargetDistanceNeedsASightingAndKeepsTheNearestSeen) {
    auto condition = std::make_unique<DistanceTargetCondition>();
    // Taken before the move, since `condition` is null afterwards; the transition then owns the
    // object.
    DistanceTargetCondition* distance = condition.get();
    distance->SetComparison(Comparison::LessOrEqual);
    distance->SetDistance(5.0f);
    a->AddTransition(To("B", std::move(condition), std::make_unique<FlagCondition>(false)));
    Activate();
    for (Comparison c : {Comparison::Equal, Comparison::NotEqual, Comparison::Greater, Comparison::Less,
                         Comparison::GreaterOrEqual, Comparison::LessOrEqual}) {
        distance->SetComparison(c);
        EXPECT_FALSE(distance->IsExecuted()) << "nothing seen yet";
    }
    distance->SetComparison(Comparison::LessOrEqual);

    auto target = [](const engine::Vector3& at) {
        engine::Transform* t = &engine::GameObject::Create("Target")->GetTransform();
        t->SetPosition(at);
        return t;
    };
    engine::Transform* far = target({0, 0, 10});
    engine::Transform* near = target({0, 0, 5});
    vision->OnTargetBecomeVisible(far);
    EXPECT_FALSE(distance->IsExecuted());
    vision->OnTargetBecomeVisible(near);
    EXPECT_EQ(distance->GetTargetReference(), near);
    EXPECT_TRUE(distance->IsExecuted()) << "5 m: the bound is included";
    vision->OnTargetBecomeVisible(far);
    EXPECT_EQ(distance->GetTargetReference(), near) << "a farther sighting does not replace a nearer one";
    vision->OnTargetsBecomeInvisible();
    EXPECT_TRUE(distance->IsExecuted()) << "kept after the target is lost";

    // Away from its behaviour it hears no sightings.
    controller->SwitchBehaviour("B");
    // At 1 m it would win under the nearest rule, so the unchanged reference shows that the
    // sighting was not heard.
    engine::Transform* nearer = target({0, 0, 1});
    vision->OnTargetBecomeVisible(nearer);
    EXPECT_EQ(distance->GetTargetReference(), near);
}

TEST_F(ConditionsTest, ATaggedObjectIsFoundAboutASecondLater) {
    engine::GameObject* goal = engine::GameObject::Create("Goal");
    goal->SetTag("Goal");
    goal->GetTransform().SetPosition({0, 0, 2});
    auto condition = std::make_unique<DistanceTransformCondition>();
    condition->SetTargetTag("Goal");
    condition->SetComparison(Comparison::Less);
    condition->SetDistance(5.0f);
    a->AddTransition(To("B", std::move(condition)));
    Activate();
    // The goal is 2 m away, within the 5 m limit from the start, so the roughly 60 frames are
    // spent on the tag search and not on the distance.
    EXPECT_NEAR(FramesUntilB(240), 60, 2);
}

// The controller is not activated and no frame runs, so the reference must work straight after it
// is set. 8 m against a bound of 8 also checks that GreaterOrEqual includes the bound.
TEST_F(ConditionsTest, AManualReferenceNeedsNoSearch) {
    auto condition = Initialized(std::make_unique<DistanceTransformCondition>());
    engine::Transform* marker = &engine::GameObject::Create("Marker")->GetTransform();
    marker->SetPosition({0, 0, 8});
    condition->SetTarget(DistanceTransformCondition::Target::Manual);
    condition->SetTargetReference(marker);
    condition->SetComparison(Comparison::GreaterOrEqual);
    condition->SetDistance(8.0f);
    EXPECT_TRUE(condition->IsExecuted());
}

class ArrivalTest : public ConditionsTest {
protected:
    // The base fixture is already built here but its enemy is still inactive, so the mesh and the
    // agent are in place before `Activate`. Two triangles sharing a diagonal form a 20 by 20
    // floor, both wound to face up, and the start at (5, 0, 5) leaves room for the 10 m walk along
    // z.
    ArrivalTest() {
        engine::NavMeshGeometry floor;
        floor.AddTriangle({0, 0, 0}, {0, 0, 20}, {20, 0, 20});
        floor.AddTriangle({0, 0, 0}, {20, 0, 20}, {20, 0, 0});
        engine.GetService<engine::NavigationWorld>().SetNavMesh(engine::NavMeshBuilder::Build(floor, {}, "floor"));
        controller->GetTransform().SetPosition({5, 0, 5});
        agent = controller->GetGameObject().AddComponent<engine::NavMeshAgent>();
        agent->stoppingDistance = 1.0f;
    }
    engine::NavMeshAgent* agent = nullptr;
};

TEST_F(ArrivalTest, ADestinationInsideTheStoppingDistanceCountsAsReached) {
    Activate();
    auto reach = Initialized(std::make_unique<OnDestinationReachCondition>());
    EXPECT_FALSE(reach->IsExecuted()) << "no path yet";
    EXPECT_FALSE(controller->IsReachDestination());

    controller->SetDestination({5, 0, 5.4f}); // 0.4 m away: already inside the stopping distance
    // Waits for the path first, because without one the condition is false whatever the distance.
    ASSERT_TRUE(engine.RunUntil([&] { return agent->HasPath(); }, 30));
    engine.RunFrames(30);
    EXPECT_LT(agent->GetRemainingDistance(), 0.5f);
    EXPECT_TRUE(reach->IsExecuted());
    EXPECT_TRUE(controller->IsReachDestination());

    controller->SetDestination({5, 0, 15});
    // Asked before any frame has run: the arrival at the previous destination must not carry over
    // to the new one.
    EXPECT_FALSE(reach->IsExecuted()) << "pending";
    engine.RunFrames(20);
    EXPECT_FALSE(reach->IsExecuted()) << "walking";
    EXPECT_FALSE(controller->IsReachDestination());
    EXPECT_GT(controller->GetVelocity().Magnitude(), 0.5f);
    // Standing still marks the end of the walk. The agent halts about 1 m short of the target, its
    // stopping distance, and that must count as reached.
    ASSERT_TRUE(engine.RunUntil([&] { return agent->GetVelocity().SqrMagnitude() == 0.0f; }, 600));
    EXPECT_TRUE(reach->IsExecuted());
    EXPECT_TRUE(controller->IsReachDestination());
}

TEST_F(ArrivalTest, TheMovementSwitchesReachTheAgent) {
    Activate();
    controller->IsMoving(false);
    EXPECT_TRUE(agent->isStopped);
    controller->IsMoving(true);
    EXPECT_FALSE(agent->isStopped);
    controller->UpdateOrientation(false);
    EXPECT_FALSE(agent->updateRotation);
    // Disabled before the call, so the request has to be dropped when it is made; a pending path
    // would mean it got through.
    agent->SetEnabled(false);
    controller->SetDestination({5, 0, 15});
    EXPECT_FALSE(agent->IsPathPending()) << "a switched-off agent takes no destination";
}

} // namespace
} // namespace ai_test
