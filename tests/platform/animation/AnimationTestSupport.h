/*
 * Builds the pieces an animation test needs and ties them to an engine that is stepped by hand, so
 * results depend on the seconds passed in. A test puts clips into states and transitions through
 * BuildController, hands the controller to MakeAnimator and then calls Frame to advance. Tests
 * that need bones create a Humanoid and pass its root to MakeAnimator; the avatar finds the same
 * bones by path, so object names and avatar paths have to agree. Problems surface as failed
 * expectations while building or as log messages collected by the fixture.
 */
#pragma once
// A small humanoid built in code, clip and controller helpers, and a deterministic engine to play them in.

#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Avatar.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::test {

/// Registers the engine's base types and the animation types, as the game's start-up does.
inline void RegisterTypesForTests() {
    RegisterAnimationTypes();
}

/// A clip of `length` seconds whose bone `path` moves its local position linearly through `keys`.
inline std::shared_ptr<AnimationClip> PositionClip(const std::string& name, float length, bool loop,
                                                   const std::string& path,
                                                   std::vector<std::pair<float, Vector3>> keys) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = loop;
    // An empty path addresses the animated object itself, which is how clips that move the root
    // are written.
    clip->Track(path).SetPositionKeys(keys);
    return clip;
}

/// A clip that holds one constant local position on `path` (two equal keys).
inline std::shared_ptr<AnimationClip> HoldClip(const std::string& name, float length, const std::string& path,
                                               const Vector3& position, bool loop = true) {
    // Interpolating between two equal keys gives the same value everywhere, so a sample at 0.3 s
    // of a 1 s clip equals the one at 0 s.
    return PositionClip(name, length, loop, path, {{0.0f, position}, {length, position}});
}

/// A one-layer controller; `edit` fills parameters, states and transitions.
template <class Edit>
std::shared_ptr<const AnimatorController> BuildController(Edit edit, const std::string& layerName = "Base") {
    // Layer 0 exists and is named before edit runs, so edit can write c.layers[0] directly. The
    // controller is moved into Build afterwards, so edit must not keep references to it.
    AnimatorController c;
    c.name = "Test";
    c.layers.emplace_back();
    c.layers[0].name = layerName;
    edit(c);
    AnimatorControllerBuild built = AnimatorController::Build(std::move(c));
    std::string errors;
    for (const std::string& e : built.errors)
        errors += e + "\n";
    // ASSERT cannot be used in a function that returns a value, so a failed build is recorded here
    // and the caller still receives whatever controller Build gave.
    EXPECT_TRUE(built.errors.empty()) << errors;
    return built.controller;
}

inline AnimatorState State(const std::string& name, std::shared_ptr<const AnimationClip> clip) {
    AnimatorState s;
    s.name = name;
    s.clip = std::move(clip);
    return s;
}

inline AnimatorControllerParameter Param(const std::string& name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = name;
    p.type = type;
    return p;
}

inline AnimatorStateTransition Transition(const std::string& from, const std::string& to,
                                          std::vector<AnimatorCondition> conditions = {}, float duration = 0.0f) {
    AnimatorStateTransition t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conditions);
    t.duration = duration;
    // Set on each transition made here, so the durations passed in are all read in the same unit.
    // Exit time stays at its default, and a caller that wants it sets it on the result.
    t.hasFixedDuration = true;
    return t;
}

inline AnimatorCondition Cond(AnimatorConditionMode mode, const std::string& parameter, float threshold = 0.0f) {
    AnimatorCondition c;
    c.mode = mode;
    c.parameter = parameter;
    c.threshold = threshold;
    return c;
}

/// A character facing +Z with hips, spine, chest, neck, head, eyes, two arms and two legs (metres).
struct Humanoid {
    GameObject* root = nullptr;
    Transform* hips = nullptr;
    Transform* spine = nullptr;
    Transform* chest = nullptr;
    Transform* neck = nullptr;
    Transform* head = nullptr;
    Transform* leftEye = nullptr;
    Transform* rightEye = nullptr;
    Transform* leftUpperLeg = nullptr;
    Transform* leftLowerLeg = nullptr;
    Transform* leftFoot = nullptr;
    Transform* rightUpperLeg = nullptr;
    Transform* rightLowerLeg = nullptr;
    Transform* rightFoot = nullptr;
    Transform* leftUpperArm = nullptr;
    Transform* leftLowerArm = nullptr;
    Transform* leftHand = nullptr;
    Transform* rightUpperArm = nullptr;
    Transform* rightLowerArm = nullptr;
    Transform* rightHand = nullptr;

    static Transform* Child(Transform* parent, const std::string& name, const Vector3& local) {
        GameObject* go = GameObject::Create(name);
        // The offset is written after parenting, so local is measured from the parent and not from
        // the world origin.
        go->GetTransform().SetParent(parent, false);
        go->GetTransform().SetLocalPosition(local);
        return &go->GetTransform();
    }

    explicit Humanoid(const std::string& name = "Character") {
        // A parent has to exist before its children, so creation runs from the hips outwards. The
        // names are the path segments that MakeAvatar uses; the root's own name is not part of a
        // path and can be chosen freely.
        root = GameObject::Create(name);
        Transform* r = &root->GetTransform();
        hips = Child(r, "Hips", {0.0f, 1.0f, 0.0f});
        spine = Child(hips, "Spine", {0.0f, 0.1f, 0.0f});
        chest = Child(spine, "Chest", {0.0f, 0.2f, 0.0f});
        neck = Child(chest, "Neck", {0.0f, 0.2f, 0.0f});
        head = Child(neck, "Head", {0.0f, 0.1f, 0.0f});
        leftEye = Child(head, "LeftEye", {-0.03f, 0.05f, 0.08f});
        rightEye = Child(head, "RightEye", {0.03f, 0.05f, 0.08f});
        leftUpperLeg = Child(hips, "LeftUpperLeg", {-0.1f, -0.05f, 0.0f});
        leftLowerLeg = Child(leftUpperLeg, "LeftLowerLeg", {0.0f, -0.45f, 0.0f});
        leftFoot = Child(leftLowerLeg, "LeftFoot", {0.0f, -0.45f, 0.0f});
        rightUpperLeg = Child(hips, "RightUpperLeg", {0.1f, -0.05f, 0.0f});
        rightLowerLeg = Child(rightUpperLeg, "RightLowerLeg", {0.0f, -0.45f, 0.0f});
        rightFoot = Child(rightLowerLeg, "RightFoot", {0.0f, -0.45f, 0.0f});
        leftUpperArm = Child(chest, "LeftUpperArm", {-0.2f, 0.15f, 0.0f});
        leftLowerArm = Child(leftUpperArm, "LeftLowerArm", {-0.3f, 0.0f, 0.0f});
        leftHand = Child(leftLowerArm, "LeftHand", {-0.25f, 0.0f, 0.0f});
        rightUpperArm = Child(chest, "RightUpperArm", {0.2f, 0.15f, 0.0f});
        rightLowerArm = Child(rightUpperArm, "RightLowerArm", {0.3f, 0.0f, 0.0f});
        rightHand = Child(rightLowerArm, "RightHand", {0.25f, 0.0f, 0.0f});
    }

    /// The avatar mapping every bone above by its path below the root.
    static std::shared_ptr<const Avatar> MakeAvatar(const std::string& rootMotionBone = "") {
        // Nothing here refers to a particular body, so one avatar can serve several characters
        // with the same hierarchy.
        auto a = std::make_shared<Avatar>();
        a->name = "TestAvatar";
        a->rootMotionBone = rootMotionBone;
        using B = HumanBodyBones;
        const std::pair<B, const char*> map[] = {
            {B::Hips, "Hips"},
            {B::Spine, "Hips/Spine"},
            {B::Chest, "Hips/Spine/Chest"},
            {B::Neck, "Hips/Spine/Chest/Neck"},
            {B::Head, "Hips/Spine/Chest/Neck/Head"},
            {B::LeftEye, "Hips/Spine/Chest/Neck/Head/LeftEye"},
            {B::RightEye, "Hips/Spine/Chest/Neck/Head/RightEye"},
            {B::LeftUpperLeg, "Hips/LeftUpperLeg"},
            {B::LeftLowerLeg, "Hips/LeftUpperLeg/LeftLowerLeg"},
            {B::LeftFoot, "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot"},
            {B::RightUpperLeg, "Hips/RightUpperLeg"},
            {B::RightLowerLeg, "Hips/RightUpperLeg/RightLowerLeg"},
            {B::RightFoot, "Hips/RightUpperLeg/RightLowerLeg/RightFoot"},
            {B::LeftUpperArm, "Hips/Spine/Chest/LeftUpperArm"},
            {B::LeftLowerArm, "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm"},
            {B::LeftHand, "Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand"},
            {B::RightUpperArm, "Hips/Spine/Chest/RightUpperArm"},
            {B::RightLowerArm, "Hips/Spine/Chest/RightUpperArm/RightLowerArm"},
            {B::RightHand, "Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand"},
        };
        for (const auto& [bone, path] : map)
            a->SetBonePath(bone, path);
        return a;
    }
};

/// A headless engine at 60 frames per second, with the log captured and the animation types registered.
class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() {
        Log::SetStderrEnabled(false);
        // Runs before the constructor of a derived fixture, which may register types that inherit
        // from these.
        RegisterTypesForTests();
    }
    ~AnimationTest() override { Log::SetStderrEnabled(true); }

    /// An animator on a fresh object playing `controller`.
    Animator* MakeAnimator(std::shared_ptr<const AnimatorController> controller, GameObject* on = nullptr) {
        GameObject* go = on ? on : GameObject::Create("Animated");
        auto* a = go->AddComponent<Animator>();
        // Other settings, such as the avatar, are left for the test to set on the returned pointer
        // before the first frame.
        a->runtimeAnimatorController = std::move(controller);
        return a;
    }

    /// One frame of exactly `seconds`.
    void Frame(float seconds) { engine.Step(seconds); }

    std::vector<std::string> Errors() const { return log.Messages(LogType::Error); }

    // Declared before engine, so it is constructed first and destroyed last and is there for
    // messages from the engine's own start and shutdown.
    LogCapture log;
    Engine engine{EngineConfig{true, 1.0f / 60.0f, 1}};
};

inline ::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tolerance) {
    // Measures the straight-line distance and not each component, so offsets of 0.003 and 0.004 on
    // two axes count as 0.005. A distance that is not a number fails, because the comparison is
    // then false.
    const float d = Vector3::Distance(a, b);
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString() << " and " << b.ToString() << " are " << d
                                         << " apart (tolerance " << tolerance << ")";
}

} // namespace engine::test
