#pragma once
// The clips of a fired shot (or of a dry trigger pull), taken in order or at random; a random pick never repeats the
// clip before it.

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VeloranFPSRuntime::WeaponModules {

class FireSounds {
public:
    enum class FetchType : std::int32_t { Sequential = 0, Random = 1 };

    FetchType fetchType = FetchType::Sequential;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    /// The clip last given; -1 before the first.
    int clipIndex = -1;

    /// GetNextClip for Sequential, GetRandomClip for Random; none for another value.
    std::shared_ptr<engine::AudioClip> FetchClip();
    /// The clip after the last one given, wrapping; none for an empty list.
    std::shared_ptr<engine::AudioClip> GetNextClip();
    /// A clip other than the last one given (the only one when there is one); none for an empty list.
    std::shared_ptr<engine::AudioClip> GetRandomClip();

    FetchType GetFetchType() const { return fetchType; }
    void SetFetchType(FetchType value) { fetchType = value; }
    const std::vector<std::shared_ptr<engine::AudioClip>>& GetClips() const { return clips; }
    void SetClips(std::vector<std::shared_ptr<engine::AudioClip>> value) { clips = std::move(value); }

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::WeaponModules
