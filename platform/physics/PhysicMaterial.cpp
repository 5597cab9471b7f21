#include "platform/physics/PhysicMaterial.h"

#include "platform/log/Log.h"

#include <algorithm>

namespace engine {

PhysicMaterialCombine PhysicMaterial::Precedent(PhysicMaterialCombine a, PhysicMaterialCombine b) {
    // The enum lists the modes in rising precedence.
    return static_cast<int>(a) >= static_cast<int>(b) ? a : b;
}

float PhysicMaterial::Combine(float a, float b, PhysicMaterialCombine modeA, PhysicMaterialCombine modeB) {
    switch (Precedent(modeA, modeB)) {
    case PhysicMaterialCombine::Average:
        return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum:
        return std::min(a, b);
    case PhysicMaterialCombine::Multiply:
        return a * b;
    case PhysicMaterialCombine::Maximum:
        return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

const PhysicMaterial& PhysicMaterial::Default() {
    static const PhysicMaterial material;
    return material;
}

std::string PhysicMaterial::Validate(const std::string& source) const {
    if (!(dynamicFriction >= 0.0f))
        return Log::Format("{0}: dynamicFriction {1} is negative; friction is 0 or more.", source, dynamicFriction);
    if (!(staticFriction >= 0.0f))
        return Log::Format("{0}: staticFriction {1} is negative; friction is 0 or more.", source, staticFriction);
    if (!(bounciness >= 0.0f && bounciness <= 1.0f))
        return Log::Format("{0}: bounciness {1} is outside 0 to 1.", source, bounciness);
    return {};
}

} // namespace engine
