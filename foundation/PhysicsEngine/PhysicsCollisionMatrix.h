#pragma once
// Per-layer collision masks read once (per engine) from the physics engine's layer-collision settings, so that bullets
// can take the mask of their own layer without asking the engine 32 times per shot. Later changes of the settings are
// not seen: the settings are project data that do not change at run time.

#include <cstdint>
#include <map>

namespace VeloranFPSRuntime::CoreModules::PhysicsEngine {

class PhysicsCollisionMatrix {
public:
    PhysicsCollisionMatrix() = delete;

    /// The mask of `layer` (0 to 31): bit n is set when that layer collides with layer n. The masks of all 32
    /// layers are read on the first call, from the current engine's physics settings. Any other layer is a
    /// look-up error: it is logged with the layer and 0 (no layer) is returned.
    static std::int32_t LoadMaskForLayer(int layer);

    /// For tests: forgets the cached masks, so that the next look-up reads the settings again.
    static void ResetForTests();

private:
    static std::map<int, std::int32_t>& MasksByLayer();
};

} // namespace VeloranFPSRuntime::CoreModules::PhysicsEngine
