/*
 * Registers the serialized records, the behaviours and then the animation, ragdoll and
 * body-variant types by calling their static RegisterType functions one after another. It keeps no
 * state and has no guard of its own, so a repeated call runs the whole list again and relies on
 * those functions accepting it.
 */
#include "ai/Behaviours/BehaviourTypes.h"

#include "ai/Animation/AIDynamicRagdoll.h"
#include "ai/Animation/AnimatorSystem1D.h"
#include "ai/Animation/NavMeshAnimatorSystem2D.h"
#include "ai/Animation/RagdollBones.h"
#include "ai/Animation/RandomizeEnemyCharacter.h"
#include "ai/Behaviours/AIFollowBehaviour.h"
#include "ai/Behaviours/AIMeleeCombatBehaviour.h"
#include "ai/Behaviours/AIPatrolBehaviour.h"
#include "ai/Behaviours/AIPhysicsShootingBehaviour.h"
#include "ai/Behaviours/AIRayShooingBehaviour.h"
#include "ai/Behaviours/AIReloadBehaviour.h"
#include "ai/Behaviours/AIRunAwayVisionBehaviour.h"

namespace VeloranFPSRuntime::AIModules {

void RegisterBehaviourTypes() {
    namespace B = Behaviour;
    // AgentData goes ahead of the behaviours because it is a value record inside them:
    // AIShootingBehaviour holds two, defaultAgent and coverAgent.
    B::AgentData::RegisterType();
    B::AttackStateProperties::RegisterType();
    B::AIFollowBehaviour::RegisterType();
    B::AIPatrolBehaviour::RegisterType(); // with LoadMap
    B::AIRunAwayVisionBehaviour::RegisterType();
    B::AIMeleeCombatBehaviour::RegisterType();
    B::AIShootingBehaviour::RegisterType();
    B::AIRayShooingBehaviour::RegisterType();
    B::AIPhysicsShootingBehaviour::RegisterType();
    B::AIReloadBehaviour::RegisterType();
    AnimatorSystem1D::RegisterType();
    NavMeshAnimatorSystem2D::RegisterType();
    AIDynamicRagdoll::RegisterType();
    RagdollBone::RegisterType();
    RagdollBones::RegisterType();
    RandomizeEnemyCharacter::RegisterType();
}

} // namespace VeloranFPSRuntime::AIModules
