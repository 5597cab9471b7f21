/*
 * Gives clips an Object wrapper and lets animation events find one by file name. The installed
 * resolver first tests the extension, then calls ForFile, which loads through AudioClip::TryLoad
 * and reuses a live wrapper only if it still holds that same clip. Wrappers are remembered weakly,
 * so the map does not keep any of them alive.
 */
#include "platform/audio/AudioClipAsset.h"

#include "platform/animation/AnimationEventObjects.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace engine {

// The base is initialised before clip_, so the name is read while clip still holds its pointer.
AudioClipAsset::AudioClipAsset(std::shared_ptr<AudioClip> clip)
    : Object(clip ? clip->name : std::string()), clip_(std::move(clip)) {}

std::shared_ptr<AudioClipAsset> AudioClipAsset::ForFile(const std::string& path, std::string& error) {
    static std::map<std::string, std::weak_ptr<AudioClipAsset>> wrappers;
    auto [clip, problem] = AudioClip::TryLoad(path);
    if (!clip) {
        error = problem;
        return nullptr;
    }
    // The wrapper follows the clip cache: a clip read again (the assets folder moved) gets a new wrapper.
    if (auto it = wrappers.find(path); it != wrappers.end())
        if (auto known = it->second.lock(); known && known->clip_ == clip) return known;
    auto made = std::make_shared<AudioClipAsset>(std::move(clip));
    wrappers[path] = made;
    return made;
}

bool AudioClipAsset::IsSoundFile(const std::string& reference) {
    if (reference.size() < 4) return false;
    std::string ext = reference.substr(reference.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".wav";
}

void AudioClipAsset::InstallAnimationEventObjects() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    AnimationEventObjects::AddResolver(
        "sound file", [](const std::string& reference, std::string& error) -> std::optional<AnimationEventObject> {
            // Returning with error untouched means the reference is not a sound file; a failed
            // load returns nothing too, but with error filled in.
            if (!IsSoundFile(reference)) return std::nullopt;
            auto sound = ForFile(reference, error);
            if (!sound) return std::nullopt;
            return AnimationEventObject{sound.get(), sound};
        });
}

void AudioClipAsset::RegisterType() {
    TESS_REGISTER_TYPE(AudioClipAsset, ::engine::NoBase, engine);
}

} // namespace engine
