/*
 * Turns the components listed in a RenderWorld into a per-frame snapshot. Build first gathers
 * meshes and terrains once, without culling, and takes the shadow casters from those lists.
 * BuildView then runs for each camera, filtering the shared lists by layer and frustum and
 * building the ribbons and quads that depend on that camera's pose. Lights and the environment are
 * added last and are not culled. Items hold raw pointers to components, meshes and materials, so
 * these must not be destroyed while the scene is in use.
 */
#include "platform/render/RenderScene.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/mesh/DecalProjector.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/mesh/SkinnedMeshRenderer.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/render/post/PostProcessVolume.h"

#include <algorithm>

namespace engine {

namespace {

/// Every switched-on terrain with a mesh, before any camera's culling.
std::vector<TerrainItem> CollectTerrains(const RenderWorld& world) {
    std::vector<TerrainItem> items;
    for (const TerrainSurface* t : world.All<TerrainSurface>()) {
        TerrainItem item;
        item.terrain = t;
        item.surface = t->GetSurfaceDraw();
        // A terrain without geometry is dropped here, so later code can use surface.mesh
        // unchecked.
        if (!item.surface.mesh || item.surface.mesh->GetVertexCount() == 0) continue;
        item.worldBounds = Renderer::TransformBounds(item.surface.mesh->GetBounds(), item.surface.localToWorld);
        items.push_back(std::move(item));
    }
    return items;
}

/// The sub-meshes of one renderer's mesh, each with its slot's material.
void AddSubMeshes(std::vector<DrawItem>& items, const Renderer& r, const Mesh& mesh, const DrawItem& common) {
    for (int s = 0; s < mesh.GetSubMeshCount(); ++s) {
        // An empty sub-mesh is skipped but still uses up its number, so the material slots of
        // those after it do not shift.
        if (mesh.GetTriangles(s).empty()) continue;
        DrawItem item = common;
        item.renderer = &r;
        item.mesh = &mesh;
        item.subMesh = s;
        const auto slot = static_cast<std::size_t>(s);
        // A mesh with three sub-meshes and two materials gets null for the third, which then sorts
        // in queue 2000.
        item.material = slot < r.sharedMaterials.size() ? r.sharedMaterials[slot].get() : nullptr;
        item.renderQueue = item.material ? item.material->GetRenderQueue() : 2000;
        item.shadowCastingMode = r.shadowCastingMode;
        item.receiveShadows = r.receiveShadows;
        items.push_back(item);
    }
}

/// Every sub-mesh of every switched-on mesh renderer and skinned mesh renderer, before any camera's culling.
std::vector<DrawItem> CollectMeshes(const RenderWorld& world) {
    std::vector<DrawItem> items;
    for (const Renderer* r : world.All<Renderer>()) {
        // The Renderer list also holds strip renderers; these match neither cast and are left to
        // BuildView, since their geometry depends on the camera.
        if (const auto* mr = dynamic_cast<const MeshRenderer*>(r)) {
            const Mesh* mesh = mr->GetMesh();
            if (!mesh || mesh->GetVertexCount() == 0) continue;
            DrawItem common;
            common.localToWorld = mr->GetTransform().GetLocalToWorldMatrix();
            common.worldBounds = Renderer::TransformBounds(mesh->GetBounds(), common.localToWorld);
            AddSubMeshes(items, *mr, *mesh, common);
        } else if (const auto* sr = dynamic_cast<const SkinnedMeshRenderer*>(r)) {
            const Mesh* mesh = sr->GetMesh();
            if (!mesh || mesh->GetVertexCount() == 0) continue;
            DrawItem common;
            common.localToWorld = sr->GetTransform().GetLocalToWorldMatrix();
            // Taken from the renderer, since bones can move vertices outside the box that
            // localToWorld alone would give.
            common.worldBounds = sr->GetBounds();
            // One palette is built per renderer, and the copies of common in AddSubMeshes share it
            // through the pointer. Without bone weights it stays null and localToWorld applies.
            if (!mesh->GetBoneWeights().empty())
                common.bonePalette = std::make_shared<const std::vector<Matrix4x4>>(sr->GetBoneMatrices());
            AddSubMeshes(items, *sr, *mesh, common);
        }
    }
    return items;
}

// right and up must be unit length for p.size to be the full edge length. With size 2 at the
// origin, right (1,0,0) and up (0,1,0), the corners are (-1,-1), (-1,1), (1,1) and (1,-1). The
// second particle starts at base 4 and gets indices 4, 5, 6 and 4, 6, 7.
VertexStrip BuildParticleQuads(const ParticleSystem& system, const Vector3& right, const Vector3& up) {
    VertexStrip q;
    const auto& particles = system.GetParticles();
    q.vertices.reserve(particles.size() * 4);
    q.indices.reserve(particles.size() * 6);
    for (const Particle& p : particles) {
        const Vector3 c = system.GetWorldPosition(p);
        const Vector3 r = right * (p.size * 0.5f);
        const Vector3 u = up * (p.size * 0.5f);
        const int base = static_cast<int>(q.vertices.size());
        q.vertices.push_back({c - r - u, p.color, {0.0f, 0.0f}});
        q.vertices.push_back({c - r + u, p.color, {0.0f, 1.0f}});
        q.vertices.push_back({c + r + u, p.color, {1.0f, 1.0f}});
        q.vertices.push_back({c + r - u, p.color, {1.0f, 0.0f}});
        q.indices.insert(q.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return q;
}

void FillMeshes(CameraView& v, const Camera& cam, const Frustum& frustum, const std::vector<DrawItem>& meshes) {
    const Vector3 eye = cam.GetTransform().GetPosition();
    const Vector3 forward = cam.GetTransform().GetForward();
    for (const DrawItem& item : meshes) {
        if (item.shadowCastingMode == ShadowCastingMode::ShadowsOnly ||
            !cam.SeesLayer(item.renderer->GetGameObject().GetLayer()) || !frustum.Intersects(item.worldBounds))
            continue;
        DrawItem d = item;
        // Depth is measured along forward, not as straight-line distance, and is negative when a
        // box reaches into view but its centre lies behind the eye.
        d.viewDepth = Vector3::Dot(item.worldBounds.center - eye, forward);
        (d.renderQueue >= 2500 ? v.transparent : v.opaque).push_back(d);
    }
    // An item in queue 2000 at depth 9 comes before one in queue 2450 at depth 1. Items with equal
    // keys keep their collection order.
    std::stable_sort(v.opaque.begin(), v.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.renderQueue != b.renderQueue ? a.renderQueue < b.renderQueue : a.viewDepth < b.viewDepth;
    });
    // The queue is ignored here: an item in queue 3100 at depth 8 is listed before one in queue
    // 3000 at depth 5.
    std::stable_sort(v.transparent.begin(), v.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
}

CameraView BuildView(const RenderWorld& world, const Camera& cam, const std::vector<DrawItem>& meshes,
                     const std::vector<TerrainItem>& terrains) {
    CameraView v;
    v.camera = &cam;
    v.view = cam.GetWorldToCameraMatrix();
    v.projection = cam.GetProjectionMatrix();
    v.pixelRect = cam.GetPixelRect();
    v.target = cam.targetTexture.get();
    v.clearFlags = cam.clearFlags;
    v.backgroundColor = cam.backgroundColor;
    v.postProcess = PostProcessStack::Resolve(world.All<PostProcessVolume>(), cam);
    // view is applied first, then projection, so the planes come out in world space and can be
    // tested against world bounds.
    const Frustum frustum = Frustum::FromMatrix(v.projection * v.view);
    FillMeshes(v, cam, frustum, meshes);

    const Transform& ct = cam.GetTransform();
    const auto sees = [&](const Component& c, const Bounds& b) {
        return cam.SeesLayer(c.GetGameObject().GetLayer()) && frustum.Intersects(b);
    };
    for (const Renderer* r : world.All<Renderer>())
        if (const auto* sr = dynamic_cast<const StripRenderer*>(r); sr && sees(*sr, sr->GetBounds())) {
            // The ribbon is built once per camera, after the layer and bounds tests pass, because
            // its shape depends on this camera's position.
            StripItem item{sr, sr->GetSharedMaterial().get(), sr->BuildStrip(ct.GetPosition())};
            if (!item.strip.indices.empty()) v.strips.push_back(std::move(item));
        }
    for (const ParticleSystem* ps : world.All<ParticleSystem>())
        if (ps->GetParticleCount() > 0 && sees(*ps, ps->GetBounds()))
            v.particles.push_back({ps, ps->material.get(), BuildParticleQuads(*ps, ct.GetRight(), ct.GetUp())});
    for (const DecalProjector* d : world.All<DecalProjector>())
        if (d->material && sees(*d, d->GetBounds()))
            v.decals.push_back({d, d->material.get(), d->GetProjectionMatrix()});
    for (const TerrainItem& t : terrains)
        if (sees(*t.terrain, t.worldBounds)) {
            TerrainItem item = t;
            item.viewDepth = Vector3::Dot(t.worldBounds.center - ct.GetPosition(), ct.GetForward());
            v.terrains.push_back(std::move(item));
        }
    return v;
}

} // namespace

RenderScene RenderScene::Build() {
    // Find neither creates a world nor throws, so asking for a scene without an engine gives an
    // empty one.
    const RenderWorld* world = RenderWorld::Find();
    return world ? Build(*world) : RenderScene{};
}

RenderScene RenderScene::Build(const RenderWorld& world) {
    RenderScene scene;
    const std::vector<DrawItem> meshes = CollectMeshes(world);
    for (const DrawItem& item : meshes)
        if (item.shadowCastingMode != ShadowCastingMode::Off) scene.shadowCasters_.push_back(item);
    const std::vector<TerrainItem> terrains = CollectTerrains(world);
    for (const TerrainItem& item : terrains)
        if (item.surface.castShadows) scene.terrainShadowCasters_.push_back(item);

    // Sorting works on a copy, as the world's list must keep its switched-on order.
    std::vector<const Camera*> cameras(world.All<Camera>().begin(), world.All<Camera>().end());
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool at = a->targetTexture != nullptr;
        const bool bt = b->targetTexture != nullptr;
        // A texture camera of depth 5 draws before a screen camera of depth -1; depth counts only
        // within a group.
        return at != bt ? at : a->depth < b->depth;
    });
    for (const Camera* cam : cameras)
        scene.cameras_.push_back(BuildView(world, *cam, meshes, terrains));

    for (const Light* l : world.All<Light>()) {
        const Light::Settings s = l->GetSettings();
        const Transform& t = l->GetTransform();
        scene.lights_.push_back(
            {l, l->type, t.GetPosition(), t.GetForward(), l->color, s.intensity, s.range, s.spotAngle, l->shadows});
    }
    if (const auto& settings = world.All<RenderSettings>(); !settings.empty())
        scene.environment_ = settings.back()->GetEnvironment();
    return scene;
}

} // namespace engine
