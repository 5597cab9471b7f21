#pragma once
// A playlist player: plays its clips one after another on its source, each for its own length, and starts again
// from the first after the last.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quorvane {

class BackgroundMusic : public engine::Behaviour {
public:
    engine::Handle<engine::AudioSource> backgroundAudioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> listOfAudioClips;
    std::int32_t curentClipIndex = 0;
    /// Seconds of the clip playing now.
    float currentClipDuration = 0.0f;

    /// Sets the source to loop and to play when created, plays it, then plays clip curentClipIndex.
    void Start() override;
    /// Advances to the next clip (the first after the last) and plays it.
    void switchAudioClip();

    static void RegisterType();

private:
    /// Plays clip curentClipIndex and schedules the switch after its length. A clip that is missing or has no
    /// length is passed over (with a warning); with no playable clip nothing is scheduled. A looping source that
    /// plays the clip already runs on, and a switched-off source only takes the clip.
    void PlayCurrent();
};

} // namespace Quorvane
