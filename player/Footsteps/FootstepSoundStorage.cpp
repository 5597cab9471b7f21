/*
 * Picks footstep clips from a list, in turn or at random, and reads or replaces them by position.
 * Next and Random write the chosen position back through index, so the caller's value carries the
 * sequence from one call to the next. Empty lists give nullptr and leave index unchanged.
 */
#include "player/Footsteps/FootstepSoundStorage.h"

#include "platform/core/TypeRegistry.h"
#include "platform/math/Random.h"

namespace VeloranFPSRuntime::SystemModules {

FootstepSoundStorage::Clip FootstepSoundStorage::Next(const std::vector<Clip>& clips, std::int32_t& index) {
    if (clips.empty()) return nullptr;
    // Steps first and reads afterwards: with three clips 0 leads to 1 and 2 wraps to 0. A negative
    // index, or one beyond a shortened list, also restarts at 0.
    index = index + 1 >= static_cast<std::int32_t>(clips.size()) || index < 0 ? 0 : index + 1;
    return clips[static_cast<std::size_t>(index)];
}

FootstepSoundStorage::Clip FootstepSoundStorage::Random(const std::vector<Clip>& clips, std::int32_t& index) {
    if (clips.empty()) return nullptr;
    const int count = static_cast<int>(clips.size());
    // Handled apart because with one clip and an index of 0 the loop below could never draw a
    // different value.
    if (count == 1) return At(clips, index);
    int draw = index;
    // Redraws until the result differs from the last pick, so the same clip doesn't play twice
    // running.
    while (draw == index)
        draw = engine::Random::Range(0, count);
    index = draw;
    return clips[static_cast<std::size_t>(draw)];
}

FootstepSoundStorage::Clip FootstepSoundStorage::At(const std::vector<Clip>& clips, int index) {
    return index >= 0 && index < static_cast<int>(clips.size()) ? clips[static_cast<std::size_t>(index)] : nullptr;
}

// A position outside the list is ignored; the list never grows here.
void FootstepSoundStorage::Set(std::vector<Clip>& clips, int index, Clip clip) {
    if (index >= 0 && index < static_cast<int>(clips.size())) clips[static_cast<std::size_t>(index)] = std::move(clip);
}

void FootstepSoundStorage::RegisterType() {
    auto t = TESS_REGISTER_TYPE(FootstepSoundStorage, ::engine::NoBase, VeloranFPSRuntime::SystemModules);
    TESS_FIELD(t, stepClips);
    TESS_FIELD(t, jumpClips);
    TESS_FIELD(t, landClips);
    // The pick positions are registered beside the clips, so they are part of the storage's data.
    TESS_FIELD(t, stepIndex);
    TESS_FIELD(t, jumpIndex);
    TESS_FIELD(t, landIndex);
}

} // namespace VeloranFPSRuntime::SystemModules
