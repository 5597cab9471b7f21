/*
 * Checks that the collision mask of a layer mirrors the layer pairs that physics was told to
 * ignore. The masks are read once and kept, so a pair must be set before the first lookup or be
 * followed by ResetForTests.
 */
#include "foundation/PhysicsEngine/PhysicsCollisionMatrix.h"

#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using VeloranFPSRuntime::CoreModules::PhysicsEngine::PhysicsCollisionMatrix;

class PhysicsCollisionMatrixTest : public engine::test::PhysicsTest {};

TEST_F(PhysicsCollisionMatrixTest, MasksHoldTheLayersEachLayerCollidesWith) {
    engine::Physics::IgnoreLayerCollision(21, 23);
    engine::Physics::IgnoreLayerCollision(21, 21);
    engine::Physics::IgnoreLayerCollision(0, 31);
    struct Case {
        int layer;
        std::uint32_t mask;
    };
    // Ignoring works both ways: the pair 21 and 23 clears bit 23 for layer 21 and bit 21 for layer
    // 23. Bit 31 is the sign bit of the returned int, hence the unsigned comparison.
    const Case cases[] = {
        {21, ~((1u << 23) | (1u << 21))}, {23, ~(1u << 21)}, {0, ~(1u << 31)}, {31, ~1u}, {5, 0xFFFFFFFFu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<std::uint32_t>(PhysicsCollisionMatrix::LoadMaskForLayer(c.layer)), c.mask) << c.layer;
}

TEST_F(PhysicsCollisionMatrixTest, TheMasksAreReadOnceAndLaterChangesAreNotSeen) {
    EXPECT_EQ(PhysicsCollisionMatrix::LoadMaskForLayer(22), -1);
    engine::Physics::IgnoreLayerCollision(22, 3);
    EXPECT_EQ(PhysicsCollisionMatrix::LoadMaskForLayer(22), -1);
    PhysicsCollisionMatrix::ResetForTests();
    EXPECT_EQ(static_cast<std::uint32_t>(PhysicsCollisionMatrix::LoadMaskForLayer(22)), ~(1u << 3));
}

TEST_F(PhysicsCollisionMatrixTest, OnlyLayersZeroToThirtyOneAreInTheMap) {
    for (int layer : {32, -1, 1000}) {
        // Without this, a message from an earlier pass could remain in the log.
        log.Clear();
        EXPECT_EQ(PhysicsCollisionMatrix::LoadMaskForLayer(layer), 0) << layer;
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "layer " + std::to_string(layer) + " is not a layer"))
            << layer;
    }
}

} // namespace
