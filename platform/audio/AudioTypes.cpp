#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClipAsset.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

namespace engine {

void RegisterAudioTypes() {
    AudioSource::RegisterType();
    AudioListener::RegisterType();
    AudioClipAsset::RegisterType();
    AudioClipAsset::InstallAnimationEventObjects();
}

} // namespace engine
