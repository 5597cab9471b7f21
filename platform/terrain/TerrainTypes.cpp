#include "platform/terrain/TerrainTypes.h"

#include "platform/render/RenderTypes.h"
#include "platform/serialization/PlatformTypes.h"
#include "platform/terrain/SurfaceKey.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainData.h"
#include "platform/terrain/TerrainLayer.h"

namespace engine {

void RegisterTerrainTypes() {
    RegisterPlatformTypes(); // DataAsset, Behaviour
    RegisterRenderTypes();   // TerrainSurface
    // Layers before the data whose fields refer to them.
    TerrainLayer::RegisterType();
    TerrainData::RegisterType();
    Terrain::RegisterType();
    SurfaceKey::RegisterType();
}

} // namespace engine
