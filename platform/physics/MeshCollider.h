#pragma once
// A triangle mesh collider for level geometry. Always static: a Rigidbody above it is not used, since the
// simulation cannot collide two arbitrary meshes. Rays hit both faces of its triangles.

#include "platform/physics/Collider.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class MeshCollider : public Collider {
public:
    /// Replaces the mesh: vertices in the object's local space (metres, scaled with the object) and three vertex
    /// indices per triangle. A bad mesh (index count not a multiple of 3, an index out of range) is refused with
    /// an error and the previous mesh stays. Applies from the next step.
    bool SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& GetVertices() const { return vertices_; }
    const std::vector<int>& GetIndices() const { return indices_; }

    /// The nearest point of the mesh's bounds (a mesh has no inside).
    Vector3 ClosestPoint(const Vector3& position) const override;

    detail::ShapeKey GetShapeKey() const override { return {{}, version_}; }
    void BuildShape(detail::ColliderState& state, const Vector3& scale) const override;
    Vector3 GetShapeCenter() const override { return Vector3::Zero(); }
    bool IsAlwaysStatic() const override { return true; }

    /// Registers MeshCollider (fields "vertices" and "indices") for files; called by RegisterPhysicsTypes.
    static void RegisterType();

private:
    /// The arrays of a file being read. They are checked and applied together once the whole file is read, so that
    /// their order in the file does not matter and a bad mesh keeps the previous one, as SetMesh does.
    struct PendingMesh {
        std::optional<std::vector<Vector3>> vertices;
        std::optional<std::vector<int>> indices;
        std::string verticesPath;
        std::string indicesPath;
    };
    /// Why SetMesh refuses the mesh, or empty when it takes it.
    static std::string MeshProblem(const std::vector<Vector3>& vertices, const std::vector<int>& indices);
    /// The pending arrays of the read in progress, made (and their application scheduled) at the first one.
    template <class Stage> void StageRead(ReadContext& ctx, Stage stage);
    void ApplyPending(ReadContext& ctx);

    std::unique_ptr<PendingMesh> pending_;
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    std::uint64_t version_ = 0;
};

} // namespace engine
