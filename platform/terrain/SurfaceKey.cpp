/*
 * Reduces a key to a single pointer: the physic material if one is set, else the texture, held
 * directly or reached through the terrain layer. Comparison, hash and text follow that order, so
 * they agree on what a key stands for. The Of functions each fill one field and leave the rest
 * empty.
 */
#include "platform/terrain/SurfaceKey.h"

#include "platform/core/TypeRegistry.h"

#include <functional>

namespace engine {

SurfaceKey SurfaceKey::OfTexture(std::shared_ptr<Texture2D> texture) {
    SurfaceKey k;
    k.texture = std::move(texture);
    return k;
}

SurfaceKey SurfaceKey::OfTerrainLayer(TerrainLayer* layer) {
    SurfaceKey k;
    k.terrainLayer = AssetRef<TerrainLayer>(layer);
    return k;
}

SurfaceKey SurfaceKey::OfMaterial(PhysicMaterialRef material) {
    SurfaceKey k;
    k.physicMaterial = std::move(material);
    return k;
}

Texture2D* SurfaceKey::GetTexture() const {
    if (physicMaterial) return nullptr;
    if (texture) return texture.get();
    const TerrainLayer* layer = terrainLayer.Get();
    // Looked up on each call, so giving the layer another texture changes the key's hash and
    // equality, even while it sits in a hash table.
    return layer ? layer->diffuseTexture.get() : nullptr;
}

bool SurfaceKey::IsNone() const {
    return !physicMaterial && GetTexture() == nullptr;
}

bool operator==(const SurfaceKey& a, const SurfaceKey& b) {
    if (a.physicMaterial || b.physicMaterial) return a.physicMaterial.Get() == b.physicMaterial.Get();
    return a.GetTexture() == b.GetTexture();
}

std::size_t SurfaceKey::GetHashCode() const {
    // Must choose the pointer as operator== does, or equal keys could hash apart.
    if (physicMaterial) return std::hash<const void*>{}(physicMaterial.Get()) ^ 0x9e3779b9u;
    return std::hash<const void*>{}(GetTexture());
}

std::string SurfaceKey::ToString() const {
    if (const PhysicMaterial* m = physicMaterial.Get()) return "material '" + m->GetName() + "'";
    if (const Texture2D* t = GetTexture()) return "texture '" + t->name + "'";
    return "none";
}

void SurfaceKey::RegisterType() {
    auto t = TESS_REGISTER_TYPE(SurfaceKey, ::engine::NoBase, engine);
    TESS_FIELD(t, terrainLayer);
    TESS_FIELD(t, texture);
    TESS_FIELD(t, physicMaterial);
}

} // namespace engine
