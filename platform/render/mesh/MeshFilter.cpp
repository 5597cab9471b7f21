#include "platform/render/mesh/MeshFilter.h"

#include "platform/core/TypeRegistry.h"

namespace engine {

void MeshFilter::RegisterType() {
    auto t = TypeRegistry::Register<MeshFilter>("MeshFilter", "engine.MeshFilter", TypeRegistry::Of<Component>());
    TESS_FIELD(t, sharedMesh);
}

} // namespace engine
