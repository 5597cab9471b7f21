/*
 * Hands control to the audio types' own registration functions, core types first, and ends by
 * installing the clip asset's animation event objects.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClipAsset.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CoreTypes.h"

namespace engine {

void RegisterAudioTypes() {
    RegisterCoreTypes(); // the sources' and listeners' base, Behaviour
    AudioSource::RegisterType();
    AudioListener::RegisterType();
    AudioClipAsset::RegisterType();
    AudioClipAsset::InstallAnimationEventObjects();
}

} // namespace engine
