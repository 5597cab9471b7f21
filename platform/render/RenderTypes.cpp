/*
 * Makes the render types known to the type registry by calling each class's own RegisterType in a
 * fixed order. The platform types come first because Behaviour is the base that Light and
 * RenderSettings name when they register. A new type needs a call here, placed after its base and
 * after the types its fields hold.
 */
#include "platform/render/RenderTypes.h"

#include "platform/render/Gradient.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/indicators/OffScreenIndicator.h"
#include "platform/render/indicators/Target.h"
#include "platform/render/lines/LineRenderer.h"
#include "platform/render/lines/TrailRenderer.h"
#include "platform/render/material/Material.h"
#include "platform/render/material/RenderTextureAsset.h"
#include "platform/render/mesh/DecalProjector.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/mesh/SkinnedMeshRenderer.h"
#include "platform/render/mesh/TerrainSurface.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/render/post/PostProcessProfile.h"
#include "platform/render/post/PostProcessVolume.h"
#include "platform/render/timeline/PlayableDirector.h"
#include "platform/serialization/PlatformTypes.h"

namespace engine {

void RegisterRenderTypes() {
    // Component, Behaviour and DataAsset; a second registration returns the first entry, so this is harmless.
    RegisterPlatformTypes();

    // Records before the components whose fields hold them; bases before what derives from them.
    Gradient::RegisterType();
    RenderTextureAsset::RegisterType();
    Material::RegisterType();
    PostProcessProfile::RegisterType();
    Camera::RegisterType();
    Light::RegisterType();
    RenderSettings::RegisterType();
    MeshFilter::RegisterType();
    // Renderer comes before MeshRenderer, SkinnedMeshRenderer and StripRenderer, which derive from
    // it, and StripRenderer before the line and trail renderers.
    Renderer::RegisterType();
    MeshRenderer::RegisterType();
    SkinnedMeshRenderer::RegisterType();
    StripRenderer::RegisterType();
    LineRenderer::RegisterType();
    TrailRenderer::RegisterType();
    ParticleSystem::RegisterType();
    DecalProjector::RegisterType();
    PostProcessVolume::RegisterType();
    PlayableDirector::RegisterType();
    Target::RegisterType();
    OffScreenIndicator::RegisterType();
    // Terrain classes that derive from this one have to be registered after this call.
    TerrainSurface::RegisterType();
}

} // namespace engine
