/*
 * Picks a clip from a list in order or at random, with clipIndex as the state both ways share.
 * After a change of fetchType, the next pick therefore still takes account of the clip last given.
 */
#include "weapons/Shooting/FireSounds.h"

#include "platform/core/TypeRegistry.h"
#include "platform/math/Random.h"

namespace VeloranFPSRuntime::WeaponModules {

std::shared_ptr<engine::AudioClip> FireSounds::FetchClip() {
    switch (fetchType) {
    case FetchType::Sequential:
        return GetNextClip();
    case FetchType::Random:
        return GetRandomClip();
    }
    return nullptr;
}

std::shared_ptr<engine::AudioClip> FireSounds::GetNextClip() {
    if (clips.empty()) return nullptr;
    // An index past the end, as after the list has shrunk, also restarts at 0. With three clips,
    // -1 leads to 0, 1, 2 and 0 again.
    clipIndex = clipIndex + 1 >= static_cast<int>(clips.size()) || clipIndex < -1 ? 0 : clipIndex + 1;
    return clips[static_cast<std::size_t>(clipIndex)];
}

std::shared_ptr<engine::AudioClip> FireSounds::GetRandomClip() {
    const int n = static_cast<int>(clips.size());
    if (n == 0) return nullptr;
    if (n == 1) return clips[0];
    int index = clipIndex;
    // A single clip at index 0 would keep this loop from ending, hence the return above.
    while (index == clipIndex)
        index = engine::Random::Range(0, n);
    clipIndex = index;
    return clips[static_cast<std::size_t>(index)];
}

void FireSounds::RegisterType() {
    TESS_REGISTER_ENUM(FetchType, Sequential, Random);
    auto t = TESS_REGISTER_TYPE(FireSounds, ::engine::NoBase, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, fetchType);
    TESS_FIELD(t, clips);
}

} // namespace VeloranFPSRuntime::WeaponModules
