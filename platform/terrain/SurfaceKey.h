#pragma once
// The surface under a point, as designer mappings key on it (footstep sounds, impact decals): on a terrain the
// diffuse texture of the layer that dominates there, elsewhere the physic material of the collider hit.
//
// In files a key names one of: a terrain layer asset ({"terrainLayer": {"$asset": id}}, standing for that layer's
// diffuse texture), a texture file ({"texture": "textures/grass.png"}), or a physic material asset
// ({"physicMaterial": {"$asset": id}}). A key naming a terrain layer and a key naming its texture are the same key,
// so a mapping written either way answers the texture a terrain reports.

#include "platform/physics/PhysicMaterial.h"
#include "platform/render/material/Texture2D.h"
#include "platform/serialization/AssetRef.h"
#include "platform/terrain/TerrainLayer.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

struct SurfaceKey {
    /// A terrain surface by its layer; stands for the layer's diffuseTexture.
    AssetRef<TerrainLayer> terrainLayer;
    /// A terrain surface by its texture (one path is one shared texture).
    std::shared_ptr<Texture2D> texture;
    /// A surface off terrain. When set it is the key, whatever else is set.
    PhysicMaterialRef physicMaterial;

    /// The key of a terrain texture (as a terrain reports what lies under a point).
    static SurfaceKey OfTexture(std::shared_ptr<Texture2D> texture);
    /// The key of a terrain layer.
    static SurfaceKey OfTerrainLayer(TerrainLayer* layer);
    /// The key of a collider's material.
    static SurfaceKey OfMaterial(PhysicMaterialRef material);

    /// The texture the key stands for: `texture`, else the terrain layer's diffuse texture; null for a material
    /// key or when there is none.
    Texture2D* GetTexture() const;
    /// Whether the key names no surface at all (a key that matches nothing a terrain or collider reports).
    bool IsNone() const;

    /// Same surface: the same material, or (without materials) the same texture.
    friend bool operator==(const SurfaceKey& a, const SurfaceKey& b);
    std::size_t GetHashCode() const;
    /// "material 'Ice'", "texture 'textures/grass.png'", "none": for messages.
    std::string ToString() const;

    /// Registers SurfaceKey for files; called by RegisterTerrainTypes.
    static void RegisterType();
};

} // namespace engine
