/*
 * Places a TerrainData at the object's position and passes its heights on to queries, drawing and
 * the collider. World points reach the data by subtracting the corner and dividing by the size.
 * Heights flow to the collider through SyncCollider alone, which compares ids and a version with
 * the last feed, so repeated calls cost little.
 */
#include "platform/terrain/Terrain.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/terrain/TerrainWorld.h"

namespace engine {

const std::vector<Terrain*>& Terrain::GetActiveTerrains() {
    static const std::vector<Terrain*> none;
    const TerrainWorld* world = TerrainWorld::Find();
    return world ? world->GetTerrains() : none;
}

Vector3 Terrain::GetPosition() const {
    return GetTransform().GetPosition();
}

float Terrain::SampleHeight(const Vector3& worldPosition) const {
    const Vector3 corner = GetPosition();
    const TerrainData* data = terrainData.Get();
    if (!data) return corner.y;
    const Vector3& size = data->GetSize();
    // With the corner at x 10 and size.x 64, world x 42 gives (42 - 10) / 64 = 0.5, the middle of
    // the grid; the data clamps values outside 0..1.
    return corner.y +
           data->GetInterpolatedHeight((worldPosition.x - corner.x) / size.x, (worldPosition.z - corner.z) / size.z);
}

TerrainSurfaceDraw Terrain::GetSurfaceDraw() const {
    TerrainSurfaceDraw draw;
    const TerrainData* data = terrainData.Get();
    if (!data) return draw;
    draw.mesh = data->GetSurfaceMesh();
    draw.localToWorld = Matrix4x4::TRS(GetPosition(), Quaternion::Identity(), Vector3::One());
    draw.size = data->GetSize();
    draw.splatMaps = data->GetSplatTextures();
    draw.castShadows = castShadows;
    draw.layers.reserve(data->terrainLayers.size());
    for (const AssetRef<TerrainLayer>& ref : data->terrainLayers) {
        TerrainSurfaceLayer layer;
        // A missing layer still adds an empty entry, so later layers keep the index their splat
        // weights use.
        if (const TerrainLayer* l = ref.Get()) layer = {l->diffuseTexture, l->tileSize, l->tileOffset};
        draw.layers.push_back(std::move(layer));
    }
    return draw;
}

void Terrain::OnAfterDeserialize() {
    SyncCollider();
}

void Terrain::OnEnable() {
    TerrainSurface::OnEnable();
    TerrainWorld::Current().Add(*this);
    const Transform& t = GetTransform();
    if (t.GetRotation() != Quaternion::Identity() || t.GetLossyScale() != Vector3::One())
        Log::Warning("Terrain on '{0}': the object is turned or scaled; the terrain draws and answers heights level "
                     "and unscaled at its position, which its collider does not.",
                     GetGameObject().GetName());
    SyncCollider();
}

void Terrain::OnDisable() {
    if (TerrainWorld* world = TerrainWorld::Find()) world->Remove(*this);
    TerrainSurface::OnDisable();
}

void Terrain::SyncCollider() {
    const TerrainData* data = terrainData.Get();
    auto* collider = GetGameObject().GetComponent<TerrainCollider>();
    // Leaves fed_ alone, so a collider or data that turns up later is fed on the next call.
    if (!data || !collider) return;
    // SetSize raises the heights version too, so a resize alone also feeds the collider.
    const Fed now{collider->GetId(), data->GetId(), data->GetHeightsVersion()};
    if (now == fed_) return;
    fed_ = now;
    collider->SetHeights(data->GetHeightmapResolution(), data->GetSize(), data->GetHeights());
}

void Terrain::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Terrain, TerrainSurface, engine);
    TESS_FIELD(t, terrainData);
    TESS_FIELD(t, castShadows);
}

} // namespace engine
