#include "platform/physics/MeshCollider.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/detail/ColliderState.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace engine {

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    if (indices.size() % 3 != 0) {
        Log::Error("MeshCollider on '{0}': indices has {1} entries, not a multiple of 3; the mesh is unchanged.",
                   GetGameObject().GetName(), indices.size());
        return false;
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size()) {
            Log::Error("MeshCollider on '{0}': indices[{1}] is {2}, outside the {3} vertices; the mesh is unchanged.",
                       GetGameObject().GetName(), i, indices[i], vertices.size());
            return false;
        }
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ++version_;
    return true;
}

void MeshCollider::BuildShape(detail::ColliderState& state, const Vector3& scale) const {
    state.mesh.reset();
    if (indices_.empty()) {
        state.shape = std::make_unique<btEmptyShape>();
        return;
    }
    // Bullet reads the arrays in place: the state keeps them, baked to the object's scale.
    state.vertexData.clear();
    state.vertexData.reserve(vertices_.size() * 3);
    for (const Vector3& v : vertices_) {
        const Vector3 s = Vector3::Scale(v, scale);
        state.vertexData.insert(state.vertexData.end(), {s.x, s.y, s.z});
    }
    state.indexData = indices_;
    auto mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(state.indexData.size() / 3), state.indexData.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices_.size()), state.vertexData.data(), static_cast<int>(3 * sizeof(float)));
    state.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    state.mesh = std::move(mesh);
}

Vector3 MeshCollider::ClosestPoint(const Vector3& position) const {
    return GetBounds().ClosestPoint(position);
}

} // namespace engine
