/*
 * Sends damage through a transform, a null component and a raycast hit, and checks both the return
 * value and what the receiving component recorded. The result is true only where a damageable
 * component was reached.
 */
#include "foundation/Extensions/TransformExtensions.h"
#include "foundation/Extensions/IDamageable.h"

#include "platform/core/GameObject.h"
#include "platform/physics/RaycastHit.h"
#include "tests/platform/core/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using VeloranFPSRuntime::CoreModules::TransformExtensions;

// Records each amount in order. The overload with a position stores the amount negated, so a call
// through it would show up as -25 instead of 25.
class Target : public engine::Behaviour, public VeloranFPSRuntime::SystemModules::HealthModules::IDamageable {
public:
    std::vector<float> taken;
    void TakeDamage(float amount) override { taken.push_back(amount); }
    void TakeDamage(float amount, const engine::Vector3&) override { taken.push_back(-amount); }
};

class TransformExtensionsTest : public engine::test::EngineTest {};

TEST_F(TransformExtensionsTest, SendDamageReachesTheDamageableOfTheObject) {
    auto* go = engine::GameObject::Create("Crate");
    auto* target = go->AddComponent<Target>();
    EXPECT_TRUE(TransformExtensions::SendDamage(&go->GetTransform(), 25));
    // Only the transform is filled in, which is all this route needs to find the target.
    engine::RaycastHit hit;
    hit.transform = &go->GetTransform();
    EXPECT_TRUE(TransformExtensions::SendDamage(hit, 10));
    EXPECT_EQ(target->taken, (std::vector<float>{25.0f, 10.0f}));

    auto* wall = engine::GameObject::Create("Wall");
    // Three ways to reach nobody give false: an object without a damageable component, a null
    // component, and a hit whose transform was never set.
    EXPECT_FALSE(TransformExtensions::SendDamage(&wall->GetTransform(), 5));
    EXPECT_FALSE(TransformExtensions::SendDamage(static_cast<const engine::Component*>(nullptr), 5));
    EXPECT_FALSE(TransformExtensions::SendDamage(engine::RaycastHit{}, 5));
}

} // namespace
