/*
 * Builds the collision masks of all layers in one pass and serves later look-ups from a map kept
 * per engine. An empty map is the sign that the settings must be read, so clearing it is enough to
 * force a new read.
 */
#include "foundation/PhysicsEngine/PhysicsCollisionMatrix.h"

#include "platform/core/EngineContext.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"

namespace VeloranFPSRuntime::CoreModules::PhysicsEngine {

namespace {
constexpr int kLayerCount = 32;
engine::PerEngine<std::map<int, std::int32_t>> masksByLayer; // each engine reads its own settings
} // namespace

std::map<int, std::int32_t>& PhysicsCollisionMatrix::MasksByLayer() {
    return masksByLayer.Get();
}

std::int32_t PhysicsCollisionMatrix::LoadMaskForLayer(int layer) {
    std::map<int, std::int32_t>& masks = MasksByLayer();
    if (masks.empty()) {
        for (int a = 0; a < kLayerCount; ++a) {
            // Unsigned, because the shift reaches bit 31. A layer that ignores only layer 1 gets
            // 0xFFFFFFFD.
            std::uint32_t mask = 0;
            for (int b = 0; b < kLayerCount; ++b)
                if (!engine::Physics::GetIgnoreLayerCollision(a, b)) mask |= 1u << static_cast<unsigned>(b);
            masks[a] = static_cast<std::int32_t>(mask);
        }
    }
    // find, not operator[], which would insert a zero mask for a bad layer and hide the error next
    // time.
    const auto it = masks.find(layer);
    if (it == masks.end()) {
        engine::Log::Error("PhysicsCollisionMatrix.LoadMaskForLayer: layer {0} is not a layer (0 to 31); the mask "
                           "is 0.",
                           layer);
        return 0;
    }
    return it->second;
}

void PhysicsCollisionMatrix::ResetForTests() {
    MasksByLayer().clear();
}

} // namespace VeloranFPSRuntime::CoreModules::PhysicsEngine
