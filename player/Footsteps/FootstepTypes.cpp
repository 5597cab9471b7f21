/*
 * Registers the footstep and impact types in order of dependence: audio and terrain types first,
 * then the terrain service and the surface mapping, and last the two sound components that use
 * them.
 */
#include "player/Footsteps/FootstepTypes.h"

#include "player/Footsteps/FootstepSoundSystem.h"
#include "player/Footsteps/PhysicsCollisionSound.h"

#include "platform/audio/AudioTypes.h"
#include "platform/terrain/TerrainTypes.h"

namespace VeloranFPSRuntime {

void RegisterFootstepTypes() {
    engine::RegisterAudioTypes();
    engine::RegisterTerrainTypes();
    SystemModules::TerrainManager::RegisterType();
    SystemModules::FootstepSoundMapping::RegisterType(); // with its storage and dictionary
    SystemModules::FootstepSoundSystem::RegisterType();
    SystemModules::PhysicsCollisionSound::RegisterType();
}

} // namespace VeloranFPSRuntime
