#pragma once
// A terrain in the scene: its TerrainData placed with the grid's corner at the object's world position. The grid
// stays level and unscaled (the object's rotation and scale are not applied), so a world point maps onto the data
// through the position alone.
//
// While switched on it is listed by GetActiveTerrains, drawn (lit, receiving shadows, casting them when castShadows)
// and answers height queries. A TerrainCollider on the same object takes its heights from the data: when the file is
// read, when the terrain is switched on, and before each physics step after the data's heights or size changed, so
// designers set the heights once. Without data the collider keeps what it has.

#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Vector3.h"
#include "platform/render/mesh/TerrainSurface.h"
#include "platform/serialization/AssetRef.h"
#include "platform/terrain/TerrainData.h"

#include <cstdint>
#include <vector>

namespace engine {

class Terrain : public TerrainSurface, public ISerializationCallbacks {
public:
    /// The heights and splat map shown; none draws nothing and leaves the collider alone.
    AssetRef<TerrainData> terrainData;
    /// Whether the terrain casts shadows (it always receives them).
    bool castShadows = true;

    /// The current engine's switched-on terrains, in the order they were switched on; empty without an engine. The
    /// pointers are valid until the terrain is switched off.
    static const std::vector<Terrain*>& GetActiveTerrains();

    /// World height in metres of the surface under (or over) `worldPosition`, bilinear between the height samples;
    /// a point beyond the grid takes its nearest edge. The terrain's own height without data.
    float SampleHeight(const Vector3& worldPosition) const;
    /// The world position of the grid's corner (the object's position).
    Vector3 GetPosition() const;

    TerrainSurfaceDraw GetSurfaceDraw() const override;

    /// Feeds the collider once the file's references (the data) are in place, before any Awake: a navigation mesh
    /// built in an Awake earlier in the scene then sees these heights.
    void OnAfterDeserialize() override;
    /// Joins the terrain lists and feeds the collider.
    void OnEnable() override;
    /// Leaves the terrain lists.
    void OnDisable() override;

    /// Gives this object's TerrainCollider the data's heights and size when either (or the collider, or the data)
    /// changed since it last did. TerrainWorld calls it before each physics step.
    void SyncCollider();

    /// Registers Terrain (fields "terrainData" and "castShadows") for files; called by RegisterTerrainTypes.
    static void RegisterType();

private:
    /// What the collider was last fed from.
    struct Fed {
        ObjectId collider;
        ObjectId data;
        std::uint64_t version = 0;
        friend bool operator==(const Fed&, const Fed&) = default;
    };
    Fed fed_;
};

} // namespace engine
