#pragma once
// Puts a navigation mesh in place when its scene loads: in Awake (so every Start can already find paths) it
// loads `bakedFile` when one is named, else builds from the scene's NavigationStatic colliders plus `geometry`,
// and makes the result the navigation service's active mesh. The last source to wake wins. The mesh stays active
// until the source is destroyed.

#include "platform/core/Behaviour.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshGeometry.h"

#include <memory>
#include <string>

namespace engine {

class NavMeshSource : public Behaviour {
public:
    /// What the build is for (ignored when loading a baked file, which keeps its own).
    NavMeshBuildSettings settings;
    /// Path of a baked blob (NavMeshData::ToBlob) to load instead of building, relative to the assets folder
    /// NavMeshBake::SetAssetsFolder gives; empty builds.
    std::string bakedFile;
    /// Triangles added to the scene's colliders when building, for geometry that has no collider. Set from code.
    NavMeshGeometry geometry;

    void Awake() override;
    void OnDestroy() override;

    /// The mesh this source made, or nullptr when it failed or has not woken.
    const std::shared_ptr<NavMeshData>& GetData() const { return data_; }
    /// Builds from the scene's colliders and `geometry` now, without making the mesh active.
    std::shared_ptr<NavMeshData> Build() const;
    /// Reads a baked blob file; nullptr, after an error naming the file, when it cannot be read or is damaged.
    static std::shared_ptr<NavMeshData> LoadBakedFile(const std::string& path);

    static void RegisterType();

private:
    std::shared_ptr<NavMeshData> data_;
};

} // namespace engine
