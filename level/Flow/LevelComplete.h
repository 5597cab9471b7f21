#pragma once
// Plays the mission-complete sound whenever the result screen's object is shown.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

class LevelComplete : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioClip> audioClipMissionComplete; ///< the sound (designer-set)
    engine::Handle<engine::AudioSource> audioSource;             ///< where it plays (designer-set)

    /// The source's clip becomes audioClipMissionComplete and plays.
    void OnEnable() override;

    /// Registers the component and its fields.
    static void RegisterType();
};
