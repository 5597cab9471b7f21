/*
 * Registers the component type and lists each surface in the current RenderWorld under
 * TerrainSurface from OnEnable until OnDisable takes it out.
 */
#include "platform/render/mesh/TerrainSurface.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderWorld.h"

namespace engine {

void TerrainSurface::RegisterType() {
    TESS_REGISTER_TYPE(TerrainSurface, Behaviour, engine);
}

void TerrainSurface::OnEnable() {
    RenderWorld::Current().Add<TerrainSurface>(*this);
}

void TerrainSurface::OnDisable() {
    RenderWorld::Current().Remove<TerrainSurface>(*this);
}

} // namespace engine
