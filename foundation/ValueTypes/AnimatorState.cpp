/*
 * Builds animator state references and keeps the hash in step with the name. The text constructors
 * all end in the three-value one, which computes the hash.
 */
#include "foundation/ValueTypes/AnimatorState.h"

#include "platform/animation/Animator.h"
#include "platform/core/TypeRegistry.h"

#include <functional>
#include <utility>

namespace VeloranFPSRuntime::CoreModules::ValueTypes {

namespace {
constexpr float kBareNameFixedTime = 0.1f;
}

const AnimatorState AnimatorState::none(std::string(), 0, 0.0f);

AnimatorState::AnimatorState(std::string value, std::int32_t stateLayer, float fadeSeconds)
    : name(std::move(value)), layer(stateLayer), fixedTime(fadeSeconds),
      nameHash(engine::Animator::StringToHash(name)) {}

AnimatorState::AnimatorState(std::string_view value) : AnimatorState(std::string(value), 0, kBareNameFixedTime) {}

AnimatorState::AnimatorState(const char* value) : AnimatorState(std::string_view(value ? value : "")) {}

bool AnimatorState::Equals(std::string_view stateName) const {
    return nameHash == engine::Animator::StringToHash(stateName);
}

// Layer and fade time stay out, as equality ignores them too: "Run" on layer 0 with 0.1 s and
// "Run" on layer 1 with 0.3 s give the same code.
std::size_t AnimatorState::GetHashCode() const {
    const std::size_t h = std::hash<std::string>{}(name);
    return h ^ (std::hash<std::int32_t>{}(nameHash) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
}

void AnimatorState::SetName(std::string value) {
    name = std::move(value);
    nameHash = engine::Animator::StringToHash(name);
}

void AnimatorState::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AnimatorState, engine::NoBase, VeloranFPSRuntime::CoreModules::ValueTypes);
    TESS_FIELD(t, name);
    TESS_FIELD(t, layer);
    TESS_FIELD(t, fixedTime);
    TESS_FIELD(t, nameHash);
}

} // namespace VeloranFPSRuntime::CoreModules::ValueTypes
