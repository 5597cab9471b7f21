#pragma once
// The clips of one surface: steps, jumps and landings, each picked in turn (Sequential) or at random without the
// same clip twice in a row (Random). The pick indices live in the mapping asset's record, so every character that
// shares the mapping shares them.

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VeloranFPSRuntime::SystemModules {

struct FootstepSoundStorage {
    using Clip = std::shared_ptr<engine::AudioClip>;

    std::vector<Clip> stepClips;
    std::vector<Clip> jumpClips;
    std::vector<Clip> landClips;
    std::int32_t stepIndex = 0;
    std::int32_t jumpIndex = 0;
    std::int32_t landIndex = 0;

    FootstepSoundStorage() = default;
    FootstepSoundStorage(std::vector<Clip> steps, std::vector<Clip> jumps, std::vector<Clip> lands)
        : stepClips(std::move(steps)), jumpClips(std::move(jumps)), landClips(std::move(lands)) {}

    /// The clip after the last one (wrapping); the first call gives the second clip. None without clips.
    Clip GetNextStepClip() { return Next(stepClips, stepIndex); }
    /// With several clips, any but the last one, uniformly; with one, that clip. None without clips.
    Clip GetRandomStepClip() { return Random(stepClips, stepIndex); }
    const std::vector<Clip>& GetStepClips() const { return stepClips; }
    void SetStepClips(std::vector<Clip> value) { stepClips = std::move(value); }
    Clip GetStepClip(int index) const { return At(stepClips, index); }
    void SetStepClip(int index, Clip clip) { Set(stepClips, index, std::move(clip)); }
    int GetStepClipsLength() const { return static_cast<int>(stepClips.size()); }

    Clip GetNextJumpClip() { return Next(jumpClips, jumpIndex); }
    Clip GetRandomJumpClip() { return Random(jumpClips, jumpIndex); }
    const std::vector<Clip>& GetJumpClips() const { return jumpClips; }
    void SetJumpClips(std::vector<Clip> value) { jumpClips = std::move(value); }
    Clip GetJumpClip(int index) const { return At(jumpClips, index); }
    void SetJumpClip(int index, Clip clip) { Set(jumpClips, index, std::move(clip)); }
    int GetJumpClipsLength() const { return static_cast<int>(jumpClips.size()); }

    Clip GetNextLandClip() { return Next(landClips, landIndex); }
    Clip GetRandomLandClip() { return Random(landClips, landIndex); }
    const std::vector<Clip>& GetLandClips() const { return landClips; }
    void SetLandClips(std::vector<Clip> value) { landClips = std::move(value); }
    Clip GetLandClip(int index) const { return At(landClips, index); }
    void SetLandClip(int index, Clip clip) { Set(landClips, index, std::move(clip)); }
    int GetLandClipsLength() const { return static_cast<int>(landClips.size()); }

    static void RegisterType();

private:
    static Clip Next(const std::vector<Clip>& clips, std::int32_t& index);
    static Clip Random(const std::vector<Clip>& clips, std::int32_t& index);
    static Clip At(const std::vector<Clip>& clips, int index);
    static void Set(std::vector<Clip>& clips, int index, Clip clip);
};

} // namespace VeloranFPSRuntime::SystemModules
