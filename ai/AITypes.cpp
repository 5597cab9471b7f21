/*
 * Puts the enemy layer's types into the engine's type registry by calling each type's own
 * RegisterType in dependency order. Weapons and navigation come first, then conditions,
 * transitions, behaviours and controllers, then the bullet, health, vision and map components. The
 * function keeps no state of its own, so the order of its calls is the one thing to preserve: a
 * new type goes after its base.
 */
#include "ai/AITypes.h"

#include "ai/Behaviours/BehaviourTypes.h"
#include "ai/Conditions/Conditions.h"
#include "ai/Core/AIIdleBehaviour.h"
#include "ai/Core/NavMeshAIController.h"
#include "ai/Health/AICharacterHealth.h"
#include "ai/Health/WeaponBullet.h"
#include "ai/Maps/CoverMap.h"
#include "ai/Maps/WayPointMap.h"
#include "ai/Vision/FixedFieldOfView.h"
#include "ai/Vision/ProceduralFieldOfView.h"

#include "weapons/WeaponsTypes.h"

#include "platform/navigation/NavigationTypes.h"

namespace VeloranFPSRuntime {

void RegisterAITypes() {
    // Bases before what derives from them; each registration returns the first entry when repeated.
    RegisterWeaponsTypes();
    engine::RegisterNavigationTypes();
    namespace C = AIModules::Conditions;
    C::Condition::RegisterType(); // with Comparison
    C::HealthCompareCondition::RegisterType();
    C::OnTakeDamageCondition::RegisterType();
    C::OnTakeDamageIntCondition::RegisterType();
    C::OnDestinationReachCondition::RegisterType();
    C::WeaponBulletCondition::RegisterType();
    C::DelayCondition::RegisterType();
    C::DistanceTargetCondition::RegisterType();
    C::VisibleTargetCondition::RegisterType();
    C::DistanceTransformCondition::RegisterType();
    AIModules::Transitions::Transition::RegisterType();
    AIModules::Behaviour::AIBehaviour::RegisterType();
    AIModules::Behaviour::AIIdleBehaviour::RegisterType();
    // Nested in the controller class, yet a type of its own to the registry, so it needs its own
    // call.
    AIModules::AIController::Behaviours::RegisterType();
    AIModules::AIController::RegisterType();
    AIModules::NavMeshAIController::RegisterType();
    WeaponBullet::RegisterType();
    AIModules::AICharacterHealth::RegisterType();
    AIModules::FieldOfView::RegisterType(); // with TargetSelection
    AIModules::FixedFieldOfView::RegisterType();
    AIModules::ProceduralFieldOfView::RegisterType();
    AIModules::CoverMap::RegisterType(); // with CoverPoint
    AIModules::WayPointMap::RegisterType();
    // Comes last because behaviours in this layer name AIBehaviour as their base and hold handles
    // to FieldOfView and WayPointMap, which are all registered by now.
    AIModules::RegisterBehaviourTypes();
}

} // namespace VeloranFPSRuntime
