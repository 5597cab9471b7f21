/*
 * Adds the component to an object with an Animator and to one without, and checks the effect
 * straight after AddComponent. No frame is run in between, so the work must be done during
 * creation.
 */
#include "foundation/Events/AnimatorEventDisabler.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "tests/platform/core/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using VeloranFPSRuntime::CoreModules::AnimatorEventDisabler;

class AnimatorEventDisablerTest : public engine::test::EngineTest {};

TEST_F(AnimatorEventDisablerTest, SwitchesOffTheAnimatorsEventsWhenCreated) {
    auto* go = engine::GameObject::Create("Weapon");
    auto* animator = go->AddComponent<engine::Animator>();
    // A second animator shows that the switch is confined to the component's own object.
    auto* other = engine::GameObject::Create("Other")->AddComponent<engine::Animator>();
    // Events must start on, or the check after adding the component would prove nothing.
    ASSERT_TRUE(animator->fireEvents);
    go->AddComponent<AnimatorEventDisabler>();
    EXPECT_FALSE(animator->fireEvents);
    EXPECT_TRUE(other->fireEvents);
}

TEST_F(AnimatorEventDisablerTest, WithoutAnAnimatorItWarns) {
    engine::GameObject::Create("Bare")->AddComponent<AnimatorEventDisabler>();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "AnimatorEventDisabler on 'Bare'"));
}

} // namespace
