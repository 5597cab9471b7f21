#pragma once
// Impact decal templates by surface: the key is the surface (a physic material off terrain, the dominant terrain
// texture on terrain, which a key may also name by its terrain layer); each value is the list of templates, one of
// which is drawn at random per mark.

#include "foundation/Collections/FlatArray.h"
#include "foundation/Collections/ScriptableMappingDictionary.h"
#include "foundation/Collections/SerializableDictionary.h"
#include "foundation/Collections/SerializationStorage.h"
#include "foundation/Pool/PoolObject.h"

#include "platform/core/Handle.h"
#include "platform/terrain/SurfaceKey.h"

#include <vector>

namespace VeloranFPSRuntime::WeaponModules {

/// The decal templates of one surface.
class PoolObjectStorage : public CoreModules::Serialization::Collections::SerializationStorage<
                              std::vector<engine::Handle<SystemModules::PoolObject>>> {
public:
    static void RegisterType();
};

/// The surface's templates, stored as the arrays `keys` (surfaces) and `values`.
class DecalDictionary
    : public CoreModules::Serialization::Collections::SerializableDictionary<engine::SurfaceKey, PoolObjectStorage> {
public:
    using Key = engine::SurfaceKey;
    CoreModules::Serialization::Collections::FlatArray<Key> keys;
    CoreModules::Serialization::Collections::FlatArray<PoolObjectStorage> values;
    const CoreModules::Serialization::Collections::FlatArray<Key>& GetKeys() const override { return keys; }
    const CoreModules::Serialization::Collections::FlatArray<PoolObjectStorage>& GetValues() const override {
        return values;
    }
    void SetKeys(CoreModules::Serialization::Collections::FlatArray<Key> k) override { keys = std::move(k); }
    void SetValues(CoreModules::Serialization::Collections::FlatArray<PoolObjectStorage> v) override {
        values = std::move(v);
    }
    static void RegisterType();
};

/// A data asset: decal templates by surface.
class DecalMapping
    : public CoreModules::ScriptableMappingDictionary<DecalDictionary, engine::SurfaceKey, PoolObjectStorage> {
public:
    static void RegisterType();
};

} // namespace VeloranFPSRuntime::WeaponModules
