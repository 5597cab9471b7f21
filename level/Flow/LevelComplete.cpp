#include "level/Flow/LevelComplete.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"

void LevelComplete::OnEnable() {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    source->clip = audioClipMissionComplete;
    source->Play();
}

void LevelComplete::RegisterType() {
    // A class of the global namespace: its qualified name is its simple name.
    auto t = engine::TypeRegistry::Register<LevelComplete, engine::Behaviour>(
        engine::detail::RegisteredName("LevelComplete"), "LevelComplete");
    TESS_FIELD(t, audioClipMissionComplete);
    TESS_FIELD(t, audioSource);
}
