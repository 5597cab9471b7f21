#pragma once
// One texture layer of a terrain: the surface a splat-map weight paints (grass, rock, mud). A designer data asset
// (assets/data/**.asset.json, type "TerrainLayer") shared by every terrain data that lists its asset id.

#include "platform/math/Vector2.h"
#include "platform/render/material/Texture2D.h"
#include "platform/serialization/DataAsset.h"

#include <memory>

namespace engine {

class TerrainLayer final : public DataAsset {
public:
    /// The surface's colour texture, loaded through Texture2D::Load: one path is one shared texture, so the pointer
    /// can stand for the surface (a key for footstep sounds or impact effects). Null draws white.
    std::shared_ptr<Texture2D> diffuseTexture;
    /// Metres along x and z that one repeat of the texture covers; both above 0.
    Vector2 tileSize{15.0f, 15.0f};
    /// Metres along x and z the texture is shifted by.
    Vector2 tileOffset = Vector2::Zero();

    /// Registers TerrainLayer for files; called by RegisterTerrainTypes. A tile size that is not above 0 is reported
    /// at its path and keeps the default.
    static void RegisterType();
};

} // namespace engine
