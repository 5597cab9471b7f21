#pragma once
// Lets a component take over root motion.

namespace engine {

class Animator;

/// Implemented by a component on an animator's object that moves the object itself. While one exists (active and
/// enabled) and the animator's applyRootMotion is on, the animator does not move the object: it calls
/// OnAnimatorMove once per frame instead, after sampling, and the receiver reads GetDeltaPosition,
/// GetDeltaRotation, GetRootPosition or GetVelocity.
class IAnimatorMoveReceiver {
public:
    virtual ~IAnimatorMoveReceiver() = default;
    virtual void OnAnimatorMove(Animator& animator) = 0;
};

} // namespace engine
