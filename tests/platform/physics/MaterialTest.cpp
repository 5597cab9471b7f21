// Friction and bounciness: the combine rules, and what they do to bodies on a slope and to a dropped ball.

#include "tests/platform/physics/PhysicsFixture.h"

#include "platform/physics/PhysicMaterial.h"

#include <memory>

namespace engine::test {
namespace {

using C = PhysicMaterialCombine;

// The table covers all sixteen pairs and shows the precedence: Maximum over Multiply over Minimum
// over Average. For 0.2 and 0.6 the modes give 0.6, 0.12, 0.2 and 0.4, all different, so a wrongly
// chosen mode cannot pass by chance.
TEST(PhysicMaterialCombine, TheModeOfHigherPrecedenceDecides) {
    struct Case {
        C a;
        C b;
        float expected; // for values 0.2 (a) and 0.6 (b)
    };
    const Case cases[] = {
        {C::Average, C::Average, 0.4f},   {C::Average, C::Minimum, 0.2f},    {C::Average, C::Multiply, 0.12f},
        {C::Average, C::Maximum, 0.6f},   {C::Minimum, C::Average, 0.2f},    {C::Minimum, C::Minimum, 0.2f},
        {C::Minimum, C::Multiply, 0.12f}, {C::Minimum, C::Maximum, 0.6f},    {C::Multiply, C::Average, 0.12f},
        {C::Multiply, C::Minimum, 0.12f}, {C::Multiply, C::Multiply, 0.12f}, {C::Multiply, C::Maximum, 0.6f},
        {C::Maximum, C::Average, 0.6f},   {C::Maximum, C::Minimum, 0.6f},    {C::Maximum, C::Multiply, 0.6f},
        {C::Maximum, C::Maximum, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.a) << " with " << static_cast<int>(c.b));
        EXPECT_NEAR(PhysicMaterial::Combine(0.2f, 0.6f, c.a, c.b), c.expected, 1e-6f);
        // Values and modes are swapped together, so this is the same pair seen from the other
        // side.
        EXPECT_NEAR(PhysicMaterial::Combine(0.6f, 0.2f, c.b, c.a), c.expected, 1e-6f) << "order does not matter";
    }
}

TEST(PhysicMaterialCombine, ValidationNamesTheField) {
    struct Case {
        PhysicMaterial material;
        const char* field;
    };
    // The constructor takes dynamic friction, then static friction, then bounciness, and each row
    // puts one of them out of range. Bounciness is tested on both sides of its range, at 1.5 and
    // -0.5.
    const Case cases[] = {
        {{-0.1f, 0.5f, 0.0f}, "dynamicFriction"},
        {{0.5f, -1.0f, 0.0f}, "staticFriction"},
        {{0.5f, 0.5f, 1.5f}, "bounciness"},
        {{0.5f, 0.5f, -0.5f}, "bounciness"},
    };
    for (const Case& c : cases) {
        const std::string message = c.material.Validate("assets/materials/Ice.json");
        EXPECT_NE(message.find("assets/materials/Ice.json"), std::string::npos);
        EXPECT_NE(message.find(c.field), std::string::npos) << message;
    }
    // The ends of the range are valid: friction of zero, and bounciness of exactly 1. An empty
    // message means there is nothing to report.
    EXPECT_TRUE(PhysicMaterial(0.0f, 1.0f, 1.0f).Validate("x").empty());
}

class MaterialTest : public PhysicsTest {};

TEST_F(MaterialTest, StaticAndDynamicFrictionOnASlope) {
    // tan(20°) = 0.36: combined static friction above that holds a box at rest; once it slides, combined dynamic
    // friction decides whether it stops again.
    struct Surface {
        // Static friction comes first here, whereas PhysicMaterial's constructor takes dynamic
        // friction first. The two are passed by name below, and swapping them would turn the
        // resting and pushed cases around.
        float staticFriction;
        float dynamicFriction;
        C combine;
    };
    struct Case {
        const char* label;
        Surface box;
        Surface slope;
        float push; // initial speed down the slope, m/s
        bool keepsSliding;
    };
    // Averaging 0.8 with ice gives 0.4, just above the 0.36 needed to hold. Minimum gives 0 and
    // the box slides. In the last row the slope's Maximum outranks the box's Minimum, giving 0.8.
    const Case cases[] = {
        {"grippy holds", {0.8f, 0.8f, C::Average}, {0.8f, 0.8f, C::Average}, 0.0f, false},
        {"slippery slides", {0.1f, 0.1f, C::Average}, {0.1f, 0.1f, C::Average}, 0.0f, true},
        {"static friction holds a resting box", {0.8f, 0.05f, C::Average}, {0.8f, 0.05f, C::Average}, 0.0f, false},
        {"but not a pushed one", {0.8f, 0.05f, C::Average}, {0.8f, 0.05f, C::Average}, 1.0f, true},
        {"a pushed grippy box stops", {0.8f, 0.8f, C::Average}, {0.8f, 0.8f, C::Average}, 1.0f, false},
        {"average with ice still holds", {0.8f, 0.8f, C::Average}, {0.0f, 0.0f, C::Average}, 0.0f, false},
        {"minimum with ice slides", {0.8f, 0.8f, C::Minimum}, {0.0f, 0.0f, C::Average}, 0.0f, true},
        {"the slope's maximum holds", {0.0f, 0.0f, C::Minimum}, {0.8f, 0.8f, C::Maximum}, 0.0f, false},
    };
    // Turning by -20° about X raises the +Z end of the slope, so Back, turned the same way, points
    // downhill along the surface.
    const Quaternion tilt = Quaternion::Euler(-20.0f, 0.0f, 0.0f);
    const Vector3 downhill = tilt * Vector3::Back();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Engine fresh(EngineConfig{true, 1.0f / 60.0f, 1});
        GameObject* slope = Box("Slope", Vector3::Zero(), {4.0f, 0.2f, 30.0f}, tilt);
        auto slopeMaterial = std::make_shared<PhysicMaterial>(c.slope.dynamicFriction, c.slope.staticFriction, 0.0f);
        slopeMaterial->frictionCombine = c.slope.combine;
        slope->GetComponent<BoxCollider>()->sharedMaterial = slopeMaterial;
        // Half the slope's thickness and half the box make 0.1 + 0.5 = 0.6, and 1 mm of clearance
        // keeps them from starting in overlap. The offset is tilted too, so it runs along the
        // slope's normal.
        Rigidbody* box = Crate("Box", tilt * Vector3(0.0f, 0.601f, 0.0f));
        box->SetRotation(tilt);
        auto boxMaterial = std::make_shared<PhysicMaterial>(c.box.dynamicFriction, c.box.staticFriction, 0.0f);
        boxMaterial->frictionCombine = c.box.combine;
        box->GetComponent<BoxCollider>()->sharedMaterial = boxMaterial;
        fresh.StepWithFixedSteps(1);
        // The push runs parallel to the surface, so it neither lifts the box nor presses it down.
        box->SetVelocity(downhill * c.push);
        for (int i = 0; i < 50; ++i)
            fresh.StepWithFixedSteps(1);
        // With friction 0.1 the box gains about 2.4 m/s each second, while a pushed box with 0.8
        // loses about 4 m/s each second and stops in a quarter of a second. The thresholds of 0.5
        // and 0.05 lie between these outcomes.
        const float speed = box->GetVelocity().Magnitude();
        if (c.keepsSliding)
            EXPECT_GT(speed, 0.5f);
        else
            EXPECT_LT(speed, 0.05f);
    }
}

TEST_F(MaterialTest, AChangedMaterialAppliesToAPairAlreadyTouching) {
    // A grippy box rests on a 20° slope; then its material turns to ice, by editing the shared material or by
    // giving the collider another one, and from the next step the box slides.
    struct Case {
        const char* label;
        bool editValues;
    };
    const Case cases[] = {{"values edited", true}, {"material replaced", false}};
    const Quaternion tilt = Quaternion::Euler(-20.0f, 0.0f, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Engine fresh(EngineConfig{true, 1.0f / 60.0f, 1});
        Box("Slope", Vector3::Zero(), {4.0f, 0.2f, 30.0f}, tilt);
        Rigidbody* box = Crate("Box", tilt * Vector3(0.0f, 0.601f, 0.0f));
        box->SetRotation(tilt);
        auto grippy = std::make_shared<PhysicMaterial>(0.9f, 0.9f, 0.0f);
        // Maximum has the highest precedence, so the pair gets at least 0.9 whatever material the
        // slope has.
        grippy->frictionCombine = C::Maximum;
        auto* collider = box->GetComponent<BoxCollider>();
        collider->sharedMaterial = grippy;
        for (int i = 0; i < 30; ++i)
            fresh.StepWithFixedSteps(1);
        ASSERT_LT(box->GetVelocity().Magnitude(), 0.05f) << "held";

        if (c.editValues) {
            // The collider is not told about this edit: it holds the same shared object, and the
            // new values have to reach the existing contact through it.
            grippy->staticFriction = grippy->dynamicFriction = 0.0f;
            // The mode must change as well. Left at Maximum, the slope's own friction would decide
            // and could still hold the box.
            grippy->frictionCombine = C::Minimum;
        } else {
            auto ice = std::make_shared<PhysicMaterial>(0.0f, 0.0f, 0.0f);
            ice->frictionCombine = C::Minimum;
            collider->sharedMaterial = ice;
        }
        // After resting for 30 steps the box may be asleep, and a sleeping body would not start to
        // slide.
        box->WakeUp();
        for (int i = 0; i < 30; ++i)
            fresh.StepWithFixedSteps(1);
        EXPECT_GT(box->GetVelocity().Magnitude(), 1.0f);
    }
}

TEST_F(MaterialTest, BouncinessCombinesIntoTheRebound) {
    struct Case {
        float ball;
        float floor;
        C combine;
        float minHeight;
        float maxHeight;
    };
    // The ball is dropped from 1 m and the rebound height goes with the square of the combined
    // bounciness: 0.5 gives 0.25 m, 1 gives 1 m. The ranges around these allow for losses in
    // stepping.
    const Case cases[] = {
        {0.0f, 0.0f, C::Average, 0.0f, 0.05f}, // dead
        {1.0f, 0.0f, C::Average, 0.15f, 0.4f}, // half the speed back: a quarter of the height
        {1.0f, 0.0f, C::Maximum, 0.8f, 1.05f}, // all of it back
        {1.0f, 0.0f, C::Minimum, 0.0f, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ball << " on " << c.floor << " mode " << static_cast<int>(c.combine));
        Engine fresh(EngineConfig{true, 1.0f / 60.0f, 1});
        GameObject* floor = Floor();
        floor->GetComponent<BoxCollider>()->sharedMaterial = std::make_shared<PhysicMaterial>(0.6f, 0.6f, c.floor);
        Rigidbody* ball = Ball("Ball", {0.0f, 1.25f, 0.0f}, 0.25f); // bottom 1 m above the floor
        auto m = std::make_shared<PhysicMaterial>(0.6f, 0.6f, c.ball);
        // The mode is set on the ball's material alone; the floor's keeps its default, so the rows
        // also rely on precedence between the two.
        m->bounceCombine = c.combine;
        ball->GetComponent<SphereCollider>()->sharedMaterial = m;
        float peak = 0.0f;
        bool bounced = false;
        for (int i = 0; i < 120; ++i) {
            fresh.StepWithFixedSteps(1);
            // The peak counts only after the ball has moved upwards, otherwise the starting height
            // of 1 m would be recorded. A dead ball may never set the flag, and its peak then
            // stays 0.
            if (ball->GetVelocity().y > 0.1f) bounced = true;
            // Subtracting the radius gives the height of the ball's bottom, the same measure as
            // the drop.
            if (bounced) peak = std::max(peak, ball->GetPosition().y - 0.25f);
        }
        EXPECT_GE(peak, c.minHeight);
        EXPECT_LE(peak, c.maxHeight);
    }
}

} // namespace
} // namespace engine::test
