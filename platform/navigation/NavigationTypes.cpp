#include "platform/navigation/NavigationTypes.h"

#include "platform/core/CoreTypes.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationStatic.h"

namespace engine {

void RegisterNavigationTypes() {
    RegisterCoreTypes();                  // the components' bases, Component and Behaviour
    NavMeshBuildSettings::RegisterType(); // before NavMeshSource, whose field it is
    NavMeshAgent::RegisterType();
    NavMeshSource::RegisterType();
    NavigationStatic::RegisterType();
}

} // namespace engine
