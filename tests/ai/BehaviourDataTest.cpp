// Behaviours, transitions and conditions are designer data: a scene file names each by its class, and a copy of
// the enemy owns copies of them all.

#include "tests/ai/AITestSupport.h"

#include "ai/Conditions/Conditions.h"
#include "ai/Core/AIIdleBehaviour.h"
#include "ai/Core/NavMeshAIController.h"
#include "ai/Health/AICharacterHealth.h"

#include "platform/serialization/FileReadContext.h"
#include "platform/serialization/LoadReport.h"
#include "platform/serialization/ObjectTreeReader.h"

#include <gtest/gtest.h>

namespace ai_test {
namespace {

using VeloranFPSRuntime::AIModules::NavMeshAIController;
using namespace VeloranFPSRuntime::AIModules::Conditions;

// Scene text is parsed and built into live objects by Load, and the tests then look at the
// controller that came out of it or at the load report. Errors do not stop the load by an
// exception; they are gathered in the report, so a test has to check it before trusting the
// objects. One enemy description serves both the test that runs the state machine and the test
// that copies the enemy.
class BehaviourDataTest : public AITest {
protected:
    /// Builds the scene document `text`; the report of the load.
    engine::LoadReport Load(const char* text) {
        const engine::Json scene = engine::Json::parse(text);
        engine::LoadReport report;
        engine.BeginBatch();
        {
            // The context writes into the report under this file name, which the unknown-class
            // test looks for. The inner block ends its life before the batch is closed.
            engine::FileReadContext ctx("enemy.scene.json", report, nullptr);
            engine::ObjectTreeReader(ctx, false).ReadScene(scene);
            ctx.Finish();
        }
        engine.EndBatch();
        return report;
    }
};

// The behaviours are stored as two parallel lists, so "Watch" belongs to the first value and
// "Hurt" to the second, and "$type" chooses the class to create. Health 40 is below 50 from the
// start, which leaves the 0.25 s delay to decide when the transition completes.
constexpr const char* kEnemy = R"({"objects": [
  {"id": 1, "name": "Enemy", "components": [
    {"type": "AICharacterHealth", "id": 2, "fields": {"health": 40}},
    {"type": "NavMeshAIController", "id": 3, "fields": {
      "startBehaviour": "Watch",
      "behaviours": {"keys": ["Watch", "Hurt"], "values": [
        {"$type": "AIIdleBehaviour", "transitions": [
          {"targetBehaviour": "Hurt", "conditions": [
            {"$type": "HealthCompareCondition", "comparison": "Less", "value": 50},
            {"$type": "DelayCondition", "delay": 0.25}]}]},
        {"$type": "AIIdleBehaviour"}]}}}]}
]})";

TEST_F(BehaviourDataTest, AnEnemyReadFromSceneDataRunsItsDesignedMachine) {
    const engine::LoadReport report = Load(kEnemy);
    ASSERT_TRUE(report.Ok()) << report.ToString();
    auto* controller = engine::GameObject::Find("Enemy")->GetComponent<NavMeshAIController>();
    ASSERT_NE(controller, nullptr);
    // The "Idle" entry that a controller built in code has is absent here: the names read from the
    // data take the place of the default ones.
    EXPECT_EQ(controller->GetBehaviourNames(), (std::vector<std::string>{"Watch", "Hurt"}));
    auto* watch = controller->TryGetBehaviour("Watch");
    ASSERT_NE(dynamic_cast<VeloranFPSRuntime::AIModules::Behaviour::AIIdleBehaviour*>(watch), nullptr);
    ASSERT_EQ(watch->GetTransitionCount(), 1u);
    const Transition& t = watch->GetTransition(0);
    ASSERT_NE(t.FindCondition<HealthCompareCondition>(), nullptr);
    EXPECT_EQ(t.FindCondition<HealthCompareCondition>()->GetComparison(), Comparison::Less);
    EXPECT_EQ(t.FindConditions<DelayCondition>().size(), 1u);
    // Asking for a class that the data does not use gives an empty list, not null entries.
    EXPECT_TRUE(t.FindConditions<WeaponBulletCondition>().empty());

    // The delay equals 15 frames at 60 per second, so 10 frames fall before it and 20 after it.
    engine.RunFrames(10);
    EXPECT_EQ(controller->GetActiveBehaviour(), "Watch");
    engine.RunFrames(10);
    EXPECT_EQ(controller->GetActiveBehaviour(), "Hurt") << "health 40 < 50 once the 0.25 s have passed";
}

TEST_F(BehaviourDataTest, ACopiedEnemyOwnsItsOwnBehaviours) {
    ASSERT_TRUE(Load(kEnemy).Ok());
    engine::GameObject* original = engine::GameObject::Find("Enemy");
    engine::GameObject* copy = engine::GameObject::Instantiate(*original);
    auto* a = original->GetComponent<NavMeshAIController>();
    auto* b = copy->GetComponent<NavMeshAIController>();
    ASSERT_NE(b->TryGetBehaviour("Watch"), nullptr);
    EXPECT_NE(a->TryGetBehaviour("Watch"), b->TryGetBehaviour("Watch"));
    // Separate objects are not enough: the copied behaviour, and the condition inside its
    // transition, must also point at the copy's controller, or the copy would go on judging the
    // original enemy.
    EXPECT_EQ(b->TryGetBehaviour("Watch")->GetOwner(), b);
    EXPECT_EQ(b->TryGetBehaviour("Watch")->GetTransition(0).FindCondition<HealthCompareCondition>()->GetOwner(), b);
}

TEST_F(BehaviourDataTest, ABehaviourOfAnUnknownClassIsAnErrorNamingTheField) {
    const engine::LoadReport report = Load(R"({"objects": [
      {"id": 1, "name": "Enemy", "components": [{"type": "NavMeshAIController", "id": 2, "fields": {
        "behaviours": {"keys": ["Watch"], "values": [{"$type": "NoSuchBehaviour"}]}}}]}]})");
    // An unknown class fails the load as a whole, and the report has to name both the file and the
    // field so that the faulty entry can be found.
    EXPECT_FALSE(report.Ok());
    EXPECT_NE(report.ToString().find("enemy.scene.json"), std::string::npos) << report.ToString();
    EXPECT_NE(report.ToString().find("behaviours"), std::string::npos) << report.ToString();
}

} // namespace
} // namespace ai_test
