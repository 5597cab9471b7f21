#pragma once
// A height-field collider for terrain: a square grid of height samples. Always static.

#include "platform/physics/Collider.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class TerrainCollider : public Collider {
public:
    /// Replaces the height field. `resolution` samples per side (2 or more); `heights` holds resolution²
    /// values from 0 to 1, row by row along +X, rows following each other along +Z. `size` in metres: x and z
    /// are the grid's extent from the object's origin, y the height of a sample of 1. Scaled with the object.
    /// Bad data is refused with an error naming the field and the value; the previous field stays.
    bool SetHeights(int resolution, const Vector3& size, std::vector<float> heights);
    int GetResolution() const { return resolution_; }
    const Vector3& GetSize() const { return size_; }
    const std::vector<float>& GetHeights() const { return heights_; }

    /// The nearest point of the terrain's bounds (a height field has no inside).
    Vector3 ClosestPoint(const Vector3& position) const override;

    detail::ShapeKey GetShapeKey() const override { return {{}, version_}; }
    void BuildShape(detail::ColliderState& state, const Vector3& scale) const override;
    Vector3 GetShapeCenter() const override;
    bool IsAlwaysStatic() const override { return true; }

    /// Registers TerrainCollider (fields "resolution", "size" and "heights") for files; called by
    /// RegisterPhysicsTypes. A file may also give resolution 0 and no heights: no terrain, as a new collider has.
    static void RegisterType();

private:
    /// What SetHeights refuses: the field at fault and why; no field when the height field is usable.
    struct Problem {
        const char* field = nullptr;
        std::string message;
    };
    /// The values of a file being read. They are checked and applied together once the whole file is read, so that
    /// their order in the file does not matter and bad data keeps the previous terrain, as SetHeights does.
    struct PendingHeights {
        std::optional<int> resolution;
        std::optional<Vector3> size;
        std::optional<std::vector<float>> heights;
        std::string resolutionPath;
        std::string sizePath;
        std::string heightsPath;
    };
    static Problem HeightsProblem(int resolution, const Vector3& size, const std::vector<float>& heights);
    /// Takes a height field that passed HeightsProblem.
    void Assign(int resolution, const Vector3& size, std::vector<float> heights);
    /// The pending values of the read in progress, made (and their application scheduled) at the first one.
    template <class Stage> void StageRead(ReadContext& ctx, Stage stage);
    void ApplyPending(ReadContext& ctx);

    std::unique_ptr<PendingHeights> pending_;
    int resolution_ = 0;
    Vector3 size_;
    std::vector<float> heights_;
    float minHeight_ = 0.0f;
    float maxHeight_ = 0.0f;
    std::uint64_t version_ = 0;
};

} // namespace engine
