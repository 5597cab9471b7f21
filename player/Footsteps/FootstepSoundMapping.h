#pragma once
// Footstep clips by surface: a terrain layer's texture or a collider's physic material (engine::SurfaceKey), in a
// data asset shared by the characters that walk on them.

#include "player/Footsteps/FootstepSoundStorage.h"

#include "foundation/Collections/FlatArray.h"
#include "foundation/Collections/ScriptableMappingDictionary.h"
#include "foundation/Collections/SerializableDictionary.h"

#include "platform/terrain/SurfaceKey.h"

namespace VeloranFPSRuntime::SystemModules {

class FootstepSoundDictionary
    : public CoreModules::Serialization::Collections::SerializableDictionary<engine::SurfaceKey, FootstepSoundStorage> {
public:
    CoreModules::Serialization::Collections::FlatArray<engine::SurfaceKey> keys;
    CoreModules::Serialization::Collections::FlatArray<FootstepSoundStorage> values;
    const CoreModules::Serialization::Collections::FlatArray<engine::SurfaceKey>& GetKeys() const override {
        return keys;
    }
    const CoreModules::Serialization::Collections::FlatArray<FootstepSoundStorage>& GetValues() const override {
        return values;
    }
    void SetKeys(CoreModules::Serialization::Collections::FlatArray<engine::SurfaceKey> k) override {
        keys = std::move(k);
    }
    void SetValues(CoreModules::Serialization::Collections::FlatArray<FootstepSoundStorage> v) override {
        values = std::move(v);
    }
    static void RegisterType();
};

/// A data asset: footstep clips by surface.
class FootstepSoundMapping : public CoreModules::ScriptableMappingDictionary<FootstepSoundDictionary,
                                                                             engine::SurfaceKey, FootstepSoundStorage> {
public:
    /// The storage of `key` (its pick indices are shared), or none.
    FootstepSoundStorage* Find(const engine::SurfaceKey& key) { return GetMapping().TryGetValue(key); }
    static void RegisterType();
};

} // namespace VeloranFPSRuntime::SystemModules
