/*
 * Keeps an animator parameter's name together with the integer hash that addresses it, where a
 * stored 0 means that the hash is still to be worked out. Constructors and SetName fill the hash
 * at once.
 */
#include "foundation/ValueTypes/AnimatorParameter.h"

#include "platform/animation/Animator.h"
#include "platform/core/TypeRegistry.h"

#include <functional>
#include <utility>

namespace VeloranFPSRuntime::CoreModules::ValueTypes {

const AnimatorParameter AnimatorParameter::none(std::string_view{});

AnimatorParameter::AnimatorParameter(std::string_view value)
    : name(value), nameHash(engine::Animator::StringToHash(value)) {}

AnimatorParameter::operator std::int32_t() const {
    // A const conversion cannot keep its result, so while nameHash is 0 each conversion hashes the
    // name again; one call of GetNameHash ends that.
    return nameHash != 0 ? nameHash : engine::Animator::StringToHash(name);
}

std::int32_t AnimatorParameter::GetNameHash() {
    if (nameHash == 0) nameHash = engine::Animator::StringToHash(name);
    return nameHash;
}

void AnimatorParameter::RegerenateHash() {
    nameHash = engine::Animator::StringToHash(name);
}

void AnimatorParameter::SetName(std::string value) {
    name = std::move(value);
    // The hash must follow the name. Code that writes the public name field directly has to call
    // RegerenateHash itself, because GetNameHash recomputes only at 0.
    RegerenateHash();
}

bool AnimatorParameter::Equals(std::string_view parameterName) const {
    return nameHash == engine::Animator::StringToHash(parameterName);
}

std::size_t AnimatorParameter::GetHashCode() const {
    const std::size_t h = std::hash<std::string>{}(name);
    return h ^ (std::hash<std::int32_t>{}(nameHash) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
}

void AnimatorParameter::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AnimatorParameter, engine::NoBase, VeloranFPSRuntime::CoreModules::ValueTypes);
    TESS_FIELD(t, name);
    TESS_FIELD(t, nameHash);
}

} // namespace VeloranFPSRuntime::CoreModules::ValueTypes
