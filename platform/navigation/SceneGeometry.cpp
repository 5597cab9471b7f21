/*
 * Turns the marked, active objects of an engine into one body of triangles for building a
 * navigation mesh. CollectSceneGeometry filters the objects, reads one area id from each marker
 * and passes the enabled, non-trigger colliders to AddCollider, which picks the shape by dynamic
 * type and appends it to the shared geometry. The scene is only read, so a later change to an
 * object shows after collecting again.
 */
#include "platform/navigation/SceneGeometry.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavigationStatic.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

namespace engine {

namespace {
/// Adds one collider's shape as the physics world sees it: primitive shapes take the object's position and
/// rotation with their sizes scaled (they are never sheared); meshes and terrain take the full transform.
void AddCollider(NavMeshGeometry& g, const Collider& c, std::uint8_t area) {
    const Transform& t = c.GetTransform();
    const Vector3 scale = t.GetLossyScale();
    // Unit scale here, because the primitive branches scale centre and size themselves; a scaled
    // matrix would apply the scale twice.
    const Matrix4x4 placed = Matrix4x4::TRS(t.GetPosition(), t.GetRotation(), Vector3::One());
    if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        g.AddBox(placed, Vector3::Scale(box->center, scale), box->HalfExtents(scale) * 2.0f, area);
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        g.AddSphere(placed, Vector3::Scale(sphere->center, scale), sphere->WorldRadius(scale), area);
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        float radius = 0.0f;
        float straight = 0.0f;
        capsule->WorldSize(scale, radius, straight);
        // AddCapsule is given the full length, so both caps go back on: radius 0.5 and a straight
        // part of 1 give 2.
        g.AddCapsule(placed, Vector3::Scale(capsule->center, scale), radius, straight + 2.0f * radius,
                     static_cast<int>(capsule->direction), area);
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
        g.AddMesh(t.GetLocalToWorldMatrix(), mesh->GetVertices(), mesh->GetIndices(), area);
    } else if (const auto* terrain = dynamic_cast<const TerrainCollider*>(&c)) {
        const int n = terrain->GetResolution();
        // A single sample has no spacing, and n - 1 below would be a division by zero.
        if (n < 2) return;
        const Vector3 size = terrain->GetSize();
        std::vector<float> heights = terrain->GetHeights();
        for (float& h : heights)
            h *= size.y;
        // n samples span n - 1 cells: 5 samples over a size.x of 8 lie 2 apart.
        const float step = 1.0f / static_cast<float>(n - 1);
        g.AddHeightfield(t.GetLocalToWorldMatrix(), n, n, heights, size.x * step, size.z * step, area);
    }
}
} // namespace

NavMeshGeometry CollectSceneGeometry(const Engine& engine) {
    NavMeshGeometry g;
    for (const auto& go : engine.GetGameObjects()) {
        if (go->IsTemplate() || go->IsDestroyRequested() || !go->IsActiveInHierarchy()) continue;
        const NavigationStatic* marker = go->GetComponent<NavigationStatic>();
        if (!marker) continue;
        const std::uint8_t area = marker->AreaId();
        for (const Collider* c : go->GetComponents<Collider>())
            if (c->GetEnabled() && !c->isTrigger) AddCollider(g, *c, area);
    }
    return g;
}

} // namespace engine
