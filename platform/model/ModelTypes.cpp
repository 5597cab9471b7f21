/*
 * Registers the model instance type first, then installs the library's loaders.
 */
#include "platform/model/ModelTypes.h"

#include "platform/model/ModelInstance.h"
#include "platform/model/ModelLibrary.h"

namespace engine {

void RegisterModelTypes() {
    ModelInstance::RegisterType();
    ModelLibrary::InstallLoaders();
}

} // namespace engine
