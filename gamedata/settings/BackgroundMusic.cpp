#include "gamedata/settings/BackgroundMusic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace Quorvane {

void BackgroundMusic::Start() {
    engine::AudioSource* source = backgroundAudioSource.Get();
    if (!source) return;
    source->loop = true;
    source->playOnAwake = true;
    if (source->clip && source->IsActiveAndEnabled()) source->Play();
    PlayCurrent();
}

void BackgroundMusic::switchAudioClip() {
    if (listOfAudioClips.empty()) return;
    ++curentClipIndex;
    if (curentClipIndex < 0 || static_cast<std::size_t>(curentClipIndex) >= listOfAudioClips.size())
        curentClipIndex = 0;
    PlayCurrent();
}

void BackgroundMusic::PlayCurrent() {
    engine::AudioSource* source = backgroundAudioSource.Get();
    const std::size_t count = listOfAudioClips.size();
    if (!source || count == 0) return;
    if (curentClipIndex < 0 || static_cast<std::size_t>(curentClipIndex) >= count) curentClipIndex = 0;
    // Pass over clips that cannot play, at most once round the list, so a list of only such clips ends quietly
    // instead of switching every frame.
    for (std::size_t tried = 0; tried < count; ++tried) {
        const std::shared_ptr<engine::AudioClip>& clip = listOfAudioClips[static_cast<std::size_t>(curentClipIndex)];
        if (clip && clip->GetLength() > 0.0f) {
            currentClipDuration = clip->GetLength();
            // The switch comes in game time, which stands still while the game is paused, while the sound goes on
            // in real time: a looping source that already plays this clip is left to run on, since starting it
            // again would jump back in the music. A switched-off source only takes the clip, which its switch
            // plays when it is turned on again.
            const bool runningOn = source->clip == clip && source->loop && source->IsPlaying();
            source->clip = clip;
            if (!runningOn && source->IsActiveAndEnabled()) source->Play();
            Invoke("switchAudioClip", currentClipDuration);
            return;
        }
        engine::Log::Warning("{0}: playlist clip {1} is missing or empty; it is passed over", GetGameObject().GetName(),
                             curentClipIndex);
        curentClipIndex = static_cast<std::int32_t>((static_cast<std::size_t>(curentClipIndex) + 1) % count);
    }
}

void BackgroundMusic::RegisterType() {
    auto t = TESS_REGISTER_TYPE(BackgroundMusic, engine::Behaviour, Quorvane);
    TESS_FIELD(t, backgroundAudioSource);
    TESS_FIELD(t, listOfAudioClips);
    TESS_FIELD(t, curentClipIndex);
    TESS_FIELD(t, currentClipDuration);
    TESS_METHOD(t, switchAudioClip);
}

} // namespace Quorvane
