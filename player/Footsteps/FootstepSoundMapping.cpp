/*
 * Registers the surface-to-clips asset together with the storage and dictionary types it is built
 * from, so one call covers all three.
 */
#include "player/Footsteps/FootstepSoundMapping.h"

namespace VeloranFPSRuntime::SystemModules {

void FootstepSoundDictionary::RegisterType() {
    auto t = TESS_REGISTER_TYPE(FootstepSoundDictionary, ::engine::NoBase, VeloranFPSRuntime::SystemModules);
    TESS_FIELD(t, keys);
    TESS_FIELD(t, values);
}

void FootstepSoundMapping::RegisterType() {
    FootstepSoundStorage::RegisterType();
    FootstepSoundDictionary::RegisterType();
    // The registered base is ScriptableMapping, not the dictionary template the class derives from
    // in C++.
    auto t = TESS_REGISTER_TYPE(FootstepSoundMapping, CoreModules::ScriptableMapping, VeloranFPSRuntime::SystemModules);
    RegisterFields(t);
}

} // namespace VeloranFPSRuntime::SystemModules
