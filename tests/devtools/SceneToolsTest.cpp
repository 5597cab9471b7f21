// The designers' scene tools run on small hierarchies as the editor runs them, and the test components on their own
// notifications: what each collects, what it changes, and what it leaves alone.

#include "devtools/SceneTools/SceneTools.h"
#include "devtools/DevtoolsTypes.h"

#include "gamedata/managers/SaveAnsLoadData.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputDevices.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/mesh/SkinnedMeshRenderer.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/graphics/Text.h"

#include <gtest/gtest.h>

namespace devtools_test {
namespace {

using namespace VeloranFPSRuntime::CoreModules::SceneTools;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// The order of the members matters: `log` is declared before `engine`, so it is built first and
// destroyed last and is there for the engine's whole life. The constructor body runs after both
// exist, so the devtools types are registered with an engine already present and before a test
// body adds components.
class SceneToolsTest : public ::testing::Test {
protected:
    SceneToolsTest() {
        engine::Log::SetStderrEnabled(false);
        VeloranFPSRuntime::RegisterDevtoolsTypes();
    }
    ~SceneToolsTest() override { engine::Log::SetStderrEnabled(true); }

    // Returns the new object rather than the parent, so calls nest: `Child(*Child(*root, "Props"),
    // "Crate")` builds two levels and keeps only the deepest.
    GameObject* Child(GameObject& parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetParent(&parent.GetTransform(), false);
        return go;
    }
    // Captured errors in the order they were logged. The components tested here report ordinary
    // events as errors, so this is their output rather than a sign of failure.
    std::vector<std::string> Errors() const { return log.Messages(engine::LogType::Error); }

    engine::LogCapture log;
    // The step of 1/60 s turns frame counts into time, as in 45 frames for 0.75 s; the timing
    // tests below depend on it.
    engine::Engine engine{engine::EngineConfig{true, 1.0f / 60.0f, 1}};
};

TEST_F(SceneToolsTest, MeshOptimizationCollectsItsHierarchyAndSwitchesTheLightingExtras) {
    GameObject* root = GameObject::Create("Level");
    auto* tool = root->AddComponent<MeshPropertyOptimization>();
    auto* own = root->AddComponent<engine::MeshRenderer>();
    GameObject* hidden = Child(*Child(*root, "Props"), "Crate");
    hidden->SetActive(false); // inactive objects are prepared too
    auto* crate = hidden->AddComponent<engine::MeshRenderer>();
    auto* body = Child(*root, "Body")->AddComponent<engine::SkinnedMeshRenderer>();
    auto* outside = GameObject::Create("Elsewhere")->AddComponent<engine::MeshRenderer>();

    EXPECT_EQ(tool->GetGameObjects, "GetAllGameObjects");
    // The seeded entry is a live renderer outside the hierarchy. A collection that appended would
    // give three entries, and OptimizeMesh would then change `outside` as well.
    tool->allGameObjects.emplace_back(outside); // stale entries are dropped
    tool->GetAllGameObjects();
    // ASSERT stops the test here on a wrong size, since the next lines index the list. The skinned
    // renderer is not among the two; it goes into its own list.
    ASSERT_EQ(tool->allGameObjects.size(), 2u);
    EXPECT_EQ(tool->allGameObjects[0].Get(), own);
    EXPECT_EQ(tool->allGameObjects[1].Get(), crate);
    ASSERT_EQ(tool->allSkinnedObjects.size(), 1u);

    // `isOptimize` has not been set yet, so this also covers its default, which switches the
    // extras off.
    tool->OptimizeMesh();
    for (engine::Renderer* r : std::vector<engine::Renderer*>{own, crate, body}) {
        EXPECT_EQ(r->shadowCastingMode, engine::ShadowCastingMode::Off);
        EXPECT_EQ(r->reflectionProbeUsage, engine::ReflectionProbeUsage::Off);
        EXPECT_EQ(r->lightProbeUsage, engine::LightProbeUsage::Off);
    }
    EXPECT_EQ(outside->shadowCastingMode, engine::ShadowCastingMode::On);

    tool->isOptimize = false;
    // The lists are not collected again after this, so the crate's entry is still there when
    // OptimizeMesh runs. The frame between lets the destruction take effect first.
    engine::Object::Destroy(hidden); // a renderer destroyed since the collection is skipped
    engine.Frame();
    tool->OptimizeMesh();
    // Clearing the flag does not bring back remembered values: it sets shadows to On and both
    // probe usages to BlendProbes.
    EXPECT_EQ(body->shadowCastingMode, engine::ShadowCastingMode::On);
    EXPECT_EQ(body->reflectionProbeUsage, engine::ReflectionProbeUsage::BlendProbes);
    EXPECT_EQ(own->lightProbeUsage, engine::LightProbeUsage::BlendProbes);
}

TEST_F(SceneToolsTest, ReplaceFontGivesEveryTextUnderItTheFont) {
    GameObject* root = GameObject::Create("Menu");
    root->AddComponent<engine::RectTransform>();
    auto* tool = root->AddComponent<ReplaceFont>();
    GameObject* title = Child(*root, "Title");
    auto* titleText = title->AddComponent<engine::Text>();
    auto* deepText = Child(*title, "Sub")->AddComponent<engine::Text>();
    auto* otherText = GameObject::Create("Other")->AddComponent<engine::Text>();
    // A font of its own makes the later check meaningful: the text outside the menu must keep
    // exactly this value.
    otherText->font = "Old";

    tool->font = "Bold";
    tool->ReplaceWithFont();
    ASSERT_EQ(tool->allTextComponents.size(), 2u);
    EXPECT_EQ(titleText->font, "Bold");
    EXPECT_EQ(deepText->font, "Bold");
    EXPECT_EQ(otherText->font, "Old");

    // Spoils one text after the first pass, so that the next call has something to put right. On
    // this tool OptimizeMesh applies the font too.
    titleText->font = "Changed";
    tool->OptimizeMesh();
    EXPECT_EQ(titleText->font, "Bold");
}

TEST_F(SceneToolsTest, NameModifierReplacesACharacterThroughoutTheHierarchy) {
    GameObject* root = GameObject::Create("Enemy_Rig");
    GameObject* arm = Child(*root, "Left_Arm_01");
    GameObject* hand = Child(*arm, "Hand");
    GameObject* other = GameObject::Create("Not_Under");
    // The tool sits on an object of its own and reaches the rig only through `characterTransform`,
    // so its own place in the scene plays no part.
    auto* tool = GameObject::Create("Tools")->AddComponent<NameModifier>();
    tool->characterTransform = &root->GetTransform();
    tool->characterToChange = u'_';
    tool->characterToReplace = u'\u00e9'; // written as UTF-8
    tool->FindAndReplaceCharacter();
    // The root is renamed along with its descendants. In the arm's name both underscores change,
    // so replacement does not stop at the first match.
    EXPECT_EQ(root->GetName(), "Enemy\u00e9Rig");
    EXPECT_EQ(arm->GetName(), "Left\u00e9Arm\u00e901");
    EXPECT_EQ(hand->GetName(), "Hand");
    EXPECT_EQ(other->GetName(), "Not_Under");

    // Back again: the two-byte character is matched whole.
    tool->characterToChange = u'\u00e9';
    tool->characterToReplace = u'-';
    tool->FindAndReplaceCharacter();
    EXPECT_EQ(arm->GetName(), "Left-Arm-01");

    // Half of a surrogate pair names no character: nothing is changed, and the designer is told.
    tool->characterToChange = u'-';
    tool->characterToReplace = static_cast<char16_t>(0xD83D);
    tool->FindAndReplaceCharacter();
    EXPECT_EQ(arm->GetName(), "Left-Arm-01");
    EXPECT_FALSE(log.Messages(engine::LogType::Warning).empty());

    tool->characterTransform = nullptr; // no hierarchy: nothing to do
    // Nothing is asserted afterwards; the call only has to return with a null transform.
    tool->FindAndReplaceCharacter();
}

TEST_F(SceneToolsTest, TransformCopyCatCopiesTheRootAndTheSameNamedTransforms) {
    GameObject* source = GameObject::Create("Source");
    source->GetTransform().SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 90, 0));
    GameObject* sourceHand = Child(*Child(*source, "Arm"), "Hand");
    sourceHand->GetTransform().SetPositionAndRotation({5, 5, 5}, Quaternion::Euler(10, 0, 0));
    GameObject* target = GameObject::Create("Target");
    GameObject* targetHand = Child(*target, "Hand"); // a different depth: matched by name only
    GameObject* targetFoot = Child(*target, "Foot");
    // Set while the target is still at the origin, so the foot's offset from its parent is (0, -1,
    // 0).
    targetFoot->GetTransform().SetPosition({0, -1, 0});

    auto* tool = GameObject::Create("Tools")->AddComponent<TransformCopyCat>();
    // The target comes first and the source second; swapped, the source would be overwritten. The
    // root's pose has to be in place before the hand's, or moving the root would carry the hand
    // away from (5, 5, 5).
    tool->SetTransform(target->GetTransform(), source->GetTransform());
    EXPECT_EQ(target->GetTransform().GetPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(targetHand->GetTransform().GetPosition(), Vector3(5, 5, 5));
    // Compared by the angle between the rotations, which tolerates rounding that an exact
    // comparison would not.
    EXPECT_TRUE(Quaternion::Angle(targetHand->GetTransform().GetRotation(), Quaternion::Euler(10, 0, 0)) < 0.01f);
    // Both hierarchies have three transforms: Source, Arm and Hand against Target, Hand and Foot.
    // Arm and Foot are counted although neither has a partner.
    EXPECT_EQ(tool->transformToCopyArray.size(), 3u);
    EXPECT_EQ(tool->transformsDataArray.size(), 3u);
    // The foot has no namesake: it moved only with its parent.
    const Vector3 foot = targetFoot->GetTransform().GetPosition();
    // A turn of 90 degrees about Y leaves a vertical offset alone, so the foot ends at (1, 2, 3) +
    // (0, -1, 0) = (1, 1, 3).
    EXPECT_NEAR(foot.x, 1.0f, 1e-4f);
    EXPECT_NEAR(foot.y, 1.0f, 1e-4f);
    EXPECT_NEAR(foot.z, 3.0f, 1e-4f);

    tool->CopyTransforms(); // does nothing
    EXPECT_EQ(target->GetTransform().GetPosition(), Vector3(1, 2, 3));
}

TEST_F(SceneToolsTest, TheTestComponentFillsItsArrayAndReportsContactsAndTriggers) {
    GameObject* floor = GameObject::Create("Floor");
    // A box one unit high centred at -0.5 puts the floor's surface at y = 0. The zone spans 1.5 to
    // 2.5, so the ball, released at 4, must pass through it before it lands.
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
    GameObject* zone = GameObject::Create("Zone");
    zone->GetTransform().SetPosition({0, 2, 0});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->size = {2, 1, 2};
    box->isTrigger = true;
    GameObject* ball = GameObject::Create("Ball");
    ball->GetTransform().SetPosition({0, 4, 0});
    ball->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    ball->AddComponent<engine::Rigidbody>();
    auto* test = ball->AddComponent<VeloranFPSRuntime::CoreModules::SceneTools::Test>();

    // One frame is enough for the component to fill its array; the last two of the six elements
    // stay zero.
    engine.Frame();
    EXPECT_EQ(test->test, (std::vector<std::int32_t>{1, 2, 3, 4, 0, 0}));
    // Three seconds. The ball's centre falls from 4 to 0.25, which at 9.81 m/s² takes about 0.9 s,
    // so there is ample time to land.
    engine.RunFrames(180);
    const auto errors = Errors();
    // The ball crosses the zone once, so exactly one report is expected. Contact with the floor
    // may be reported more than once, so only a minimum is checked.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "This portion is from trigger"), 1);
    EXPECT_GE(std::count(errors.begin(), errors.end(), "Collision detection is working"), 1);
}

TEST_F(SceneToolsTest, SaveAndLoadReportsOnItsKeysGoingDownOnly) {
    GameObject::Create("Saver")->AddComponent<Quorvane::SaveAnsLoadData>();
    auto& devices = engine.GetService<engine::InputDevices>();
    devices.SetKey(engine::KeyCode::Space, true);
    engine.Frame();
    engine.Frame(); // held: no second report
    devices.SetKey(engine::KeyCode::Space, false);
    devices.SetKey(engine::KeyCode::Return, true);
    engine.Frame();
    // Comparing the whole list also proves the order, and that releasing Space adds no report.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Data Has been saved Sucessfully",
                                                  "This is portion where data would be loaded"}));
}

TEST_F(SceneToolsTest, ChangesTypesTheThreeObjectivesOneAfterTheOther) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    std::vector<engine::Text*> texts;
    for (const char* name : {"One", "Two", "Three"}) {
        GameObject* go = Child(*canvas, name);
        go->AddComponent<engine::RectTransform>();
        texts.push_back(go->AddComponent<engine::Text>());
        // Switched off here so that the later check shows the component switching it on.
        texts.back()->SetRichText(false);
    }
    auto* changes = GameObject::Create("Objectives")->AddComponent<Changes>();
    EXPECT_EQ(changes->ObjectiveStr1, "Kill all in time");
    // The texts are assigned after AddComponent but before the first frame, so the typing has its
    // targets and duration when frames begin to run.
    changes->uiObjectiveText1 = texts[0];
    changes->uiObjectiveText2 = texts[1];
    changes->uiObjectiveText3 = texts[2];
    changes->animatinosDurationPerObj = 0.5f;

    // At 0.5 s each, the objectives type during 0 to 0.5, 0.5 to 1.0 and 1.0 to 1.5 s.
    engine.RunFrames(45); // 0.75 s: the first typed, the second half way, the third not begun
    EXPECT_EQ(texts[0]->GetText(), "Kill all in time");
    EXPECT_TRUE(texts[0]->GetRichText());
    EXPECT_FALSE(texts[1]->GetText().empty());
    EXPECT_LT(texts[1]->GetText().size(), changes->ObjectiveStr2.size());
    EXPECT_TRUE(texts[2]->GetText().empty());
    // Brings the total to 105 frames, 1.75 s, past the end of the third at 1.5 s.
    engine.RunFrames(60);
    EXPECT_EQ(texts[1]->GetText(), "Kill all 2 acas in time");
    EXPECT_EQ(texts[2]->GetText(), "Kill all 2 gernateedsd in time");
}

} // namespace
} // namespace devtools_test
