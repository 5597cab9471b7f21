#pragma once
// The animator drivers of the melee and grenade hands: drawing plays nothing (the hand's controller starts in its
// draw), putting away sets the push trigger; the movement parameters as every driver writes them.

#include "weapons/Animation/EquippableAnimatorDriver.h"

namespace VeloranFPSRuntime::WeaponModules {

class PushAnimatorSystem : public EquippableAnimatorDriver {
public:
    /// Designer-set: the trigger of the put-away.
    AnimatorParameter pushParameter{"Push"};

    /// Nothing.
    void PlayPullAnimation() override {}
    /// Sets the push trigger.
    void PlayPushAnimation() override { SetTrigger(pushParameter); }

    static void RegisterType();
};

/// On the melee hand's first-person object.
class MeleeAnimatorSystem : public PushAnimatorSystem {
public:
    static void RegisterType();
};

/// On the grenade hand's first-person object.
class GrenadeAnimatorSystem : public PushAnimatorSystem {
public:
    static void RegisterType();
};

} // namespace VeloranFPSRuntime::WeaponModules
