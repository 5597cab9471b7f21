/*
 * Holds a triangle mesh and turns it into a Bullet shape. A mesh arrives through SetMesh or a file
 * read, and both check the indices against the vertices before replacing the stored arrays, so a
 * refused mesh leaves the previous one in use. An accepted change raises version_, which is part
 * of the shape key. A file read first stages its arrays in pending_, and ApplyPending later takes
 * them together.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/FunctionField.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/detail/ColliderState.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace engine {

// Stops at the first problem. With 4 vertices and indices 0 1 2 2 3 4, the count of 6 passes, then
// indices[5] is 4 and is refused, since 3 is the last valid index. An empty index list passes with
// any vertices.
std::string MeshCollider::MeshProblem(const std::vector<Vector3>& vertices, const std::vector<int>& indices) {
    if (indices.size() % 3 != 0) return Log::Format("indices has {0} entries, not a multiple of 3", indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size())
            return Log::Format("indices[{0}] is {1}, outside the {2} vertices", i, indices[i], vertices.size());
    return {};
}

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    if (const std::string problem = MeshProblem(vertices, indices); !problem.empty()) {
        Log::Error("MeshCollider on '{0}': {1}; the mesh is unchanged.", GetGameObject().GetName(), problem);
        return false;
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ++version_;
    return true;
}

void MeshCollider::BuildShape(detail::ColliderState& state, const Vector3& scale) const {
    state.mesh.reset();
    if (indices_.empty()) {
        // A mesh without triangles still gets a shape, one that collides with nothing.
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
    // Six indices make 2 triangles. Both strides are three tightly packed elements, and the
    // pointers lead into the state's vectors, so those must not be resized while the shape is in
    // use.
    auto mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(state.indexData.size() / 3), state.indexData.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices_.size()), state.vertexData.data(), static_cast<int>(3 * sizeof(float)));
    // The constructor builds the triangle tree from the arrays at once, so they must be filled
    // before this line.
    state.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    // The shape holds a plain pointer to the index array object. Moving the unique_ptr leaves that
    // object at its address and lets the state keep it alive.
    state.mesh = std::move(mesh);
}

Vector3 MeshCollider::ClosestPoint(const Vector3& position) const {
    return GetBounds().ClosestPoint(position);
}

// ---------------------------------------------------------------- files

template <class Stage> void MeshCollider::StageRead(ReadContext& ctx, Stage stage) {
    // Taken before pending_ is made, so that the second array of the same read does not schedule
    // another ApplyPending.
    const bool first = !pending_;
    if (first) pending_ = std::make_unique<PendingMesh>();
    stage(*pending_);
    // Scheduled after staging: a context without a whole file to wait for runs the callback at once.
    if (first) ctx.AfterRead([this, &ctx] { ApplyPending(ctx); });
}

void MeshCollider::ApplyPending(ReadContext& ctx) {
    // Emptying pending_ up front lets the next read start afresh, even when this mesh is refused.
    const std::unique_ptr<PendingMesh> p = std::move(pending_);
    if (!p) return;
    // An array that was not read is filled in from the current mesh, so a file with indices alone
    // is checked against the vertices already here.
    std::vector<Vector3> vertices = p->vertices ? std::move(*p->vertices) : vertices_;
    std::vector<int> indices = p->indices ? std::move(*p->indices) : indices_;
    if (const std::string problem = MeshProblem(vertices, indices); !problem.empty()) {
        // Every problem is an index that does not fit: name the indices unless only the vertices were read.
        ctx.ErrorAt(p->indices ? p->indicesPath : p->verticesPath, problem + "; the mesh is unchanged");
        return;
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ++version_;
}

void MeshCollider::RegisterType() {
    auto t = TESS_REGISTER_TYPE(MeshCollider, Collider, engine);
    using Vertices = std::vector<Vector3>;
    using Indices = std::vector<int>;
    // A copy takes a mesh SetMesh already accepted, so it is not checked again; the version moves so that a
    // collider already in the world rebuilds its shape.
    detail::AddFunctionField<Vertices>(
        t, "vertices",
        [](MeshCollider& to, const MeshCollider& from) {
            to.vertices_ = from.vertices_;
            // Counted up, not copied: if both colliders stood at version 1, a copied number would
            // leave the key unchanged and the old shape in place.
            ++to.version_;
        },
        [](const MeshCollider& c, WriteContext& ctx) { return FieldCodec<Vertices>::Write(c.vertices_, ctx); },
        [](MeshCollider& c, const Json& j, ReadContext& ctx) {
            Vertices v = c.vertices_;
            FieldCodec<Vertices>::Read(v, j, ctx);
            c.StageRead(ctx, [&](PendingMesh& p) {
                p.vertices = std::move(v);
                // The path is kept now because ApplyPending may run after the context has moved on
                // to other fields.
                p.verticesPath = ctx.GetPath();
            });
        });
    detail::AddFunctionField<Indices>(
        t, "indices",
        [](MeshCollider& to, const MeshCollider& from) {
            to.indices_ = from.indices_;
            ++to.version_;
        },
        [](const MeshCollider& c, WriteContext& ctx) { return FieldCodec<Indices>::Write(c.indices_, ctx); },
        [](MeshCollider& c, const Json& j, ReadContext& ctx) {
            Indices v = c.indices_;
            FieldCodec<Indices>::Read(v, j, ctx);
            c.StageRead(ctx, [&](PendingMesh& p) {
                p.indices = std::move(v);
                p.indicesPath = ctx.GetPath();
            });
        });
}

} // namespace engine
