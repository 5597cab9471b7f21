/*
 * Gathers the type registrations of the camera shakes in one call, with the records that serve as
 * fields (offsets, falloff, envelope, noise modes) registered ahead of the settings that hold
 * them.
 */
#include "player/CameraShake/CameraShakeTypes.h"

#include "player/CameraShake/BounceShake.h"
#include "player/CameraShake/CameraShaker.h"
#include "player/CameraShake/KickShake.h"
#include "player/CameraShake/PerlinShake.h"

namespace VeloranFPSRuntime {

void RegisterCameraShakeTypes() {
    using namespace SystemModules;
    Displacement::RegisterType();
    Attenuator::StrengthAttenuationSettings::RegisterType();
    Envelope::EnvelopeSettings::RegisterType();
    BounceShake::Settings::RegisterType();
    KickShake::Settings::RegisterType();
    PerlinShake::NoiseMode::RegisterType();
    PerlinShake::Settings::RegisterType();
    ControllerModules::CameraShaker::RegisterType();
}

} // namespace VeloranFPSRuntime
