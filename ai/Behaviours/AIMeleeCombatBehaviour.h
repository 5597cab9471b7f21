#pragma once
// Turns towards the target and strikes it with timed attack animations while it stands within reach: the body is
// held still for the attack's length, the blow lands after damageTime if the target is still within reach, and the
// body is released when the attack ends or the behaviour is left mid-attack.

#include "ai/Core/AIBehaviour.h"
#include "ai/Vision/FieldOfView.h"

#include "foundation/Coroutines/CoroutineObject.h"
#include "foundation/ValueTypes/AnimatorState.h"

#include "platform/animation/Animator.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VeloranFPSRuntime::AIModules::Behaviour {

/// One attack: its animation, its whole length, and when and how hard the blow lands.
struct AttackStateProperties {
    CoreModules::ValueTypes::AnimatorState state;
    /// Seconds: the attack's whole length (not negative).
    float time = 0.0f;
    /// Seconds from the start of the attack to the blow.
    float damageTime = 0.0f;
    /// Health points dealt by the blow.
    std::int32_t damageAmount = 0;

    static void RegisterType();
};

class AIMeleeCombatBehaviour : public AIBehaviour {
public:
    /// Sequental: the attack after the last one, wrapping; Random: any attack.
    enum class AttackState : std::int32_t { Sequental = 0, Random = 1 };

    /// Which visible target to fight; NearestRadius keeps the one it has.
    TargetSelection targetSelection = TargetSelection::Nearest;
    engine::Handle<FieldOfView> fieldOfView;
    AttackState attackState = AttackState::Random;
    /// Metres on the ground plane.
    float attackDistance = 1.25f;
    /// The attacks; with none the enemy only turns towards its target.
    std::vector<AttackStateProperties> attackStateProperties;

    /// The attack after `current` by attackState; 0 without attacks.
    std::int32_t FetchAttackStateIndex(std::int32_t current) const;
    /// The last attack used.
    std::int32_t GetCurrentAttackStateIndex() const { return currentAttackStateIndex; }
    engine::Transform* GetTarget() const { return target.Get(); }

    static void RegisterType();

protected:
    void OnInitialize() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine AttackRoutine();
    /// Whether the target stands within reach.
    bool InReach() const;
    void ReleaseBody();

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Transform> transform;
    engine::Handle<engine::Transform> target;
    std::int32_t currentAttackStateIndex = 0;
    std::unique_ptr<CoreModules::Coroutines::CoroutineObject<>> attackCoroutine;
    bool holdingBody = false;
};

} // namespace VeloranFPSRuntime::AIModules::Behaviour
