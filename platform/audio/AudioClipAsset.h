#pragma once
// An audio clip as an engine object, so that calls made by name (animation events with an object argument) can
// hand a sound to a method: `void PlaySound(AudioClipAsset* sound)` receives it.

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>

namespace engine {

class AudioClipAsset final : public Object {
public:
    /// Wraps `clip` (shared with everything else that uses it); the object is named after the clip.
    explicit AudioClipAsset(std::shared_ptr<AudioClip> clip);

    /// The clip; never null.
    const std::shared_ptr<AudioClip>& GetClip() const { return clip_; }

    /// The sound file at `path` (as AudioClip::TryLoad takes it) wrapped: the same wrapper while something holds
    /// it. Null with `error` naming the file and the problem when it cannot be read.
    static std::shared_ptr<AudioClipAsset> ForFile(const std::string& path, std::string& error);
    /// Whether `reference` names a sound file by its extension (".wav", any case).
    static bool IsSoundFile(const std::string& reference);

    /// Lets animation events in clip files name a sound file as their object argument (once; later calls do
    /// nothing). RegisterAudioTypes calls it.
    static void InstallAnimationEventObjects();

    static void RegisterType();

private:
    std::shared_ptr<AudioClip> clip_;
};

} // namespace engine
