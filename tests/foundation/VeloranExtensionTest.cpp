/*
 * Exercises general helpers for ids, layer masks, object hierarchies, animators and type lookup.
 * The id and mask tests need no scene and work on plain values, while the scene tests build small
 * hierarchies or controllers in the engine fixture. Where time matters, as in turning and
 * cross-fading, the test advances it by hand and checks an intermediate state before the final
 * one.
 */
#include "foundation/Extensions/VeloranExtension.h"
#include "foundation/Extensions/AnimatorExtensions.h"
#include "foundation/FoundationTypes.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/core/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace {

using VeloranFPSRuntime::CoreModules::AnimatorExtensions;
using VeloranFPSRuntime::CoreModules::VeloranExtension;
using VeloranFPSRuntime::CoreModules::ValueTypes::AnimatorState;

// An empty string passes, which the zero and negative lengths below rely on. A hyphen fails, so
// this also proves that none was left in.
bool IsLowerHex(const std::string& s) {
    return s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(VeloranExtensionTest, GenerateIdLengthsFollowTheCutThenTheHyphenRemoval) {
    // A GUID's text has hyphens at 8, 13, 18 and 23: those inside the cut are removed afterwards.
    struct Case {
        int length;
        std::size_t expected;
    };
    // The length counts characters before hyphens are removed. A cut of 9 includes the hyphen at 8
    // and leaves 8; 14 includes two and leaves 12; the full 36 includes four and leaves 32. A
    // length of 40 goes past one GUID's text and still loses only four hyphens, which leaves 36.
    // Zero and negative lengths give an empty id.
    const Case cases[] = {{7, 7},   {1, 1},   {8, 8},   {9, 8}, {13, 12}, {14, 12},
                          {19, 16}, {36, 32}, {40, 36}, {0, 0}, {-5, 0}};
    for (const Case& c : cases) {
        const std::string id = VeloranExtension::GenerateID(c.length);
        EXPECT_EQ(id.size(), c.expected) << c.length;
        EXPECT_TRUE(IsLowerHex(id)) << id;
    }
}

TEST(VeloranExtensionTest, GenerateIdIsCutFromFreshVersionFourGuids) {
    std::set<std::string> seen;
    // With about 268 million possible values, 500 random draws contain a repeat in fewer than one
    // run in two thousand, so this check can in principle fail by chance.
    for (int i = 0; i < 500; ++i)
        seen.insert(VeloranExtension::GenerateID(7));
    EXPECT_EQ(seen.size(), 500u); // 16^7 values: a repeat here means the text is not random
    for (int i = 0; i < 20; ++i) {
        const std::string id = VeloranExtension::GenerateID(32);
        // A cut of 32 contains all four hyphens, which leaves 28 characters.
        ASSERT_EQ(id.size(), 28u);
        // The digit is at index 14 of the hyphenated text; two hyphens before it are gone, so it
        // ends up at 12. In the same way the variant digit moves from 19 to 16, with three hyphens
        // before it.
        EXPECT_EQ(id[12], '4') << id; // the version digit, right after the second hyphen
        EXPECT_NE(std::string("89ab").find(id[16]), std::string::npos) << id; // the variant digit
    }
}

TEST(VeloranExtensionTest, LayerMasksTakeTheLayerModuloThirtyTwo) {
    struct Case {
        std::int32_t mask, layer, excluded;
        bool had;
    };
    // The last field tells whether the original mask held the layer, not whether the result does.
    // Excluding a layer that is absent leaves the mask unchanged, as with layer 32 on 0b1010,
    // where bit 0 is already clear. Layer 31 is the sign bit, so removing it from -1 gives the
    // largest positive value.
    const Case cases[] = {
        {-1, 21, static_cast<std::int32_t>(~(1u << 21)), true},
        {-1, 31, 0x7FFFFFFF, true},
        {-1, 0, -2, true},
        {0b1010, 32, 0b1010, false}, // 32 is layer 0
        {0b1011, 33, 0b1001, true},  // 33 is layer 1
        {-1, -1, 0x7FFFFFFF, true},  // -1 is layer 31
        {0, 5, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VeloranExtension::ExcludeLayer(c.mask, c.layer), c.excluded) << c.mask << " " << c.layer;
        EXPECT_EQ(VeloranExtension::HasLayer(c.mask, c.layer), c.had) << c.mask << " " << c.layer;
    }
}

class VeloranExtensionSceneTest : public engine::test::EngineTest {
protected:
    engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // The order in which children are attached matters to the kinematic test, which expects
        // the earlier child's body to be found first.
        go->GetTransform().SetParent(&parent->GetTransform(), false);
        return go;
    }
};

TEST_F(VeloranExtensionSceneTest, SetKinematicLeavesTheFirstBodyFound) {
    auto* root = engine::GameObject::Create("Root");
    auto* own = root->AddComponent<engine::Rigidbody>();
    auto* a = Child(root, "A")->AddComponent<engine::Rigidbody>();
    auto* b = Child(root, "B")->AddComponent<engine::Rigidbody>();
    // The search includes the root itself, so its own body comes first and is skipped, while the
    // bodies of both children are changed.
    VeloranExtension::SetKinematic(root->GetTransform(), true);
    EXPECT_FALSE(own->isKinematic);
    EXPECT_TRUE(a->isKinematic);
    EXPECT_TRUE(b->isKinematic);

    // Without a body of its own, the first child's body is the one left alone.
    auto* bare = engine::GameObject::Create("Bare");
    auto* first = Child(bare, "First")->AddComponent<engine::Rigidbody>();
    auto* second = Child(bare, "Second")->AddComponent<engine::Rigidbody>();
    VeloranExtension::SetKinematic(bare->GetTransform(), true);
    EXPECT_FALSE(first->isKinematic);
    EXPECT_TRUE(second->isKinematic);
}

TEST_F(VeloranExtensionSceneTest, PathsLayersAndFrozenComponents) {
    auto* root = engine::GameObject::Create("Root");
    auto* arm = Child(root, "Arm");
    auto* hand = Child(arm, "Hand");
    EXPECT_EQ(VeloranExtension::GetPath(hand->GetTransform()), "Root/Arm/Hand");
    EXPECT_EQ(VeloranExtension::GetPath(root->GetTransform()), "Root");

    // The change covers the given transform and everything below it but not its parent, so the
    // root stays on layer 0.
    VeloranExtension::SetLayerRecursively(arm->GetTransform(), 22);
    EXPECT_EQ(root->GetLayer(), 0);
    EXPECT_EQ(arm->GetLayer(), 22);
    EXPECT_EQ(hand->GetLayer(), 22);
    // The list version skips null entries and does not descend: Arm is not in the list and keeps
    // 22, although both its parent and its child move to 5.
    engine::GameObject* objects[] = {root, nullptr, hand};
    VeloranExtension::SetLayer(objects, 5);
    EXPECT_EQ(root->GetLayer(), 5);
    EXPECT_EQ(arm->GetLayer(), 22);
    EXPECT_EQ(hand->GetLayer(), 5);

    arm->GetTransform().SetLocalPosition({1, 2, 3});
    // Only the chosen axis is overwritten, and in local space: (1, 2, 3) becomes (1, 9, 3).
    VeloranExtension::FreezePosition(arm->GetTransform(), VeloranExtension::Axis::Y, 9);
    EXPECT_EQ(arm->GetTransform().GetLocalPosition(), engine::Vector3(1, 9, 3));
    VeloranExtension::FreezeRotation(arm->GetTransform(), VeloranExtension::Axis::Y, 90);
    EXPECT_NEAR(arm->GetTransform().GetLocalEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(VeloranExtensionSceneTest, LookAtTurnsByFrameTimeTimesSmooth) {
    auto* looker = engine::GameObject::Create("Looker");
    auto* target = engine::GameObject::Create("Target");
    target->GetTransform().SetPosition({10, 0, 0}); // 90 degrees to the right
    // A frame has to pass first, because the frame time is used as a divisor below and must not be
    // zero.
    engine.StepWithoutFixedStep();
    const float dt = engine::Time::DeltaTime();
    // The turn covers the fraction frame time times smooth of the remaining angle. Dividing by the
    // frame time makes that fraction exactly 0.5, so 90 degrees become 45. The second call uses a
    // fraction of 1 and covers what is left, whatever the frame time is.
    VeloranExtension::LookAt(looker->GetTransform(), target->GetTransform(), 0.5f / dt); // half way
    EXPECT_NEAR(looker->GetTransform().GetEulerAngles().y, 45.0f, 0.05f);
    VeloranExtension::LookAt(looker->GetTransform(), target->GetTransform(), 1.0f / dt); // the rest
    EXPECT_NEAR(looker->GetTransform().GetEulerAngles().y, 90.0f, 0.05f);
}

TEST_F(VeloranExtensionSceneTest, CrossFadeInFixedTimePlaysTheStateOnItsLayer) {
    engine::AnimatorController c;
    c.layers.emplace_back();
    c.layers[0].name = "Base";
    for (const char* name : {"Idle", "Reload"}) {
        engine::AnimatorState s;
        s.name = name;
        c.layers[0].states.push_back(s);
    }
    // The description is moved into the builder and must not be used afterwards. The result
    // carries a list of errors beside the controller, so the list is checked before the controller
    // is used.
    auto built = engine::AnimatorController::Build(std::move(c));
    ASSERT_TRUE(built.errors.empty());
    auto* animator = engine::GameObject::Create("Gun")->AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = built.controller;
    // Evaluating with zero time lets the animator take up its controller before the fade is
    // requested, without advancing any state.
    animator->Evaluate(0.0f);

    // This AnimatorState is the small request type with state name, layer and fade time, not the
    // engine's type of the same name used to build the controller above.
    VeloranExtension::CrossFadeInFixedTime(animator, AnimatorState("Reload", 0, 0.5f));
    // After 0.1 of the 0.5 seconds the fade is still running, so Reload is the next state and not
    // yet the current one. The later step brings the total to 0.7, past the end of the fade, and
    // Reload becomes current.
    animator->Evaluate(0.1f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).shortNameHash, engine::Animator::StringToHash("Reload"));
    animator->Evaluate(0.6f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Reload"));

    VeloranExtension::CrossFadeInFixedTime(nullptr, AnimatorState("Reload")); // ignored
}

TEST_F(VeloranExtensionSceneTest, ClipLengthByNameFromTheController) {
    engine::AnimatorController c;
    c.layers.emplace_back();
    c.layers[0].name = "Base";
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Fire";
    clip->length = 0.75f;
    engine::AnimatorState s;
    s.name = "Fire";
    s.clip = clip;
    c.layers[0].states.push_back(s);
    auto built = engine::AnimatorController::Build(std::move(c));
    ASSERT_TRUE(built.errors.empty());
    auto* animator = engine::GameObject::Create("Gun")->AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = built.controller;
    EXPECT_FLOAT_EQ(AnimatorExtensions::GetAnimationClipLength(animator, "Fire"), 0.75f);
    // Names are compared with case, so "fire" does not find "Fire". An unknown clip and a null
    // animator both give 0, so a caller cannot tell these cases apart by the result.
    EXPECT_EQ(AnimatorExtensions::GetAnimationClipLength(animator, "fire"), 0.0f);
    EXPECT_EQ(AnimatorExtensions::GetAnimationClipLength(nullptr, "Fire"), 0.0f);
}

TEST(VeloranExtensionTest, FindSubclassesOfWalksTheRegistry) {
    // The search sees only registered types, so registration has to come first.
    VeloranFPSRuntime::RegisterFoundationTypes();
    const auto all = VeloranExtension::FindSubclassesOf<engine::Behaviour>(false);
    // The flag limits the result to types whose immediate base is the given one; with false,
    // deeper descendants are included as well.
    const auto direct = VeloranExtension::FindSubclassesOf<engine::Component>(true);
    auto has = [](const std::vector<const engine::TypeInfo*>& list, const char* name) {
        for (const engine::TypeInfo* t : list)
            if (t->name == name) return true;
        return false;
    };
    EXPECT_TRUE(has(all, "EventCallbackReceiver"));
    // A type is not listed among its own subclasses.
    EXPECT_FALSE(has(all, "Behaviour"));
    EXPECT_TRUE(has(direct, "Behaviour"));
    EXPECT_FALSE(has(direct, "EventCallbackReceiver")); // its direct base is Behaviour
    // A null base type gives an empty list, not the whole registry.
    EXPECT_TRUE(VeloranExtension::FindSubclassesOf(nullptr, false).empty());
}

} // namespace
