/*
 * Hands one shared material to a list of renderers, or warns and leaves them alone when that
 * material is unset.
 */
#include "gamedata/quality/MaterialRef.h"

#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace Quorvane {

void MaterialRef::SetMaterial() const {
    // Returning here keeps a null material from replacing the authored one on every listed
    // renderer.
    if (!HighQualityMaterial) {
        engine::Log::Warning("MaterialRef '{0}': HighQualityMaterial is not set; its {1} renderers keep their "
                             "materials",
                             MaterialName, MeshComponent.size());
        return;
    }
    for (const auto& renderer : MeshComponent)
        if (engine::MeshRenderer* mesh = renderer.Get()) mesh->SetSharedMaterial(HighQualityMaterial);
}

void MaterialRef::RegisterType() {
    auto t = TESS_REGISTER_TYPE(MaterialRef, engine::NoBase, Quorvane);
    TESS_FIELD(t, MaterialName);
    TESS_FIELD(t, LowQualityMaterial);
    TESS_FIELD(t, HighQualityMaterial);
    TESS_FIELD(t, MeshComponent);
}

} // namespace Quorvane
