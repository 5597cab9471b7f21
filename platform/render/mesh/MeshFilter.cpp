/*
 * Registers MeshFilter as a Component and exposes its mesh pointer as a field.
 */
#include "platform/render/mesh/MeshFilter.h"

#include "platform/core/TypeRegistry.h"

namespace engine {

void MeshFilter::RegisterType() {
    auto t = TESS_REGISTER_TYPE(MeshFilter, Component, engine);
    TESS_FIELD(t, sharedMesh);
}

} // namespace engine
