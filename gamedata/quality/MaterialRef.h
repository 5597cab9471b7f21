#pragma once
// One material swap of the environment: the renderers that get the high-quality material on medium and high
// devices. The name and the low-quality material are designer notes; nothing reads them.

#include "platform/core/Handle.h"
#include "platform/render/material/Material.h"
#include "platform/render/mesh/MeshRenderer.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvane {

struct MaterialRef {
    std::string MaterialName; ///< a designer's name for the swap, used in messages
    /// The authored material; kept as designer data only.
    std::shared_ptr<engine::Material> LowQualityMaterial;
    /// Shared with every renderer it is given to.
    std::shared_ptr<engine::Material> HighQualityMaterial;
    /// The renderers to upgrade (scene references; empty handles are skipped).
    std::vector<engine::Handle<engine::MeshRenderer>> MeshComponent;

    /// Gives every renderer of MeshComponent the high-quality material as its first material. Without one
    /// (a designer slip) nothing changes and a warning names the entry.
    void SetMaterial() const;

    /// Registers the record's fields.
    static void RegisterType();
};

} // namespace Quorvane
