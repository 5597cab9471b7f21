#pragma once
// Components: the pieces of behaviour and data that live on a GameObject.

#include "platform/core/Object.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Transform;
// Defined by the physics facility; the notifications are declared here so that any component can receive them.
struct Collision;
class Collider;
struct ControllerColliderHit;

/// Which per-frame steps a component class takes part in, and which physics notifications it takes; worked out from
/// its overrides when it is made (or its type registered). The physics world tells only the components that take a
/// kind of notification, and does no work for a pair of colliders nobody on either side listens to.
enum StepFlags : unsigned {
    kStepNone = 0,
    kStepUpdate = 1u << 0,
    kStepFixedUpdate = 1u << 1,
    kStepLateUpdate = 1u << 2,
    kStepGui = 1u << 3,
    /// Overrides OnCollisionEnter, OnCollisionStay or OnCollisionExit.
    kTakesCollisions = 1u << 4,
    /// Overrides OnTriggerEnter, OnTriggerStay or OnTriggerExit.
    kTakesTriggers = 1u << 5,
};

/// Base of all components. Lifecycle notifications, in the order the engine sends them:
/// Awake (once, when the object is first active), OnEnable, Start (once, before the first per-frame step),
/// FixedUpdate / Update / LateUpdate every step, OnDisable, OnDestroy (once).
class Component : public Object {
public:
    ~Component() override;
    /// Registers Component, the base every component type registers against (RegisterCoreTypes calls it).
    static void RegisterType();

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;
    const std::string& GetTag() const;
    bool CompareTag(std::string_view tag) const;

    /// Components other than behaviours cannot be switched off.
    virtual bool IsEnabledSelf() const { return true; }
    /// Enabled, awake, and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    bool IsAwake() const { return awake_; }
    /// True once OnDestroy has run: the component is about to be freed and takes no more calls.
    bool HasBeenDestroyed() const { return destroyed_; }
    bool IsStarted() const { return started_; }

    // Convenience look-ups on the owning object.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    /// Called by the animation facility in its inverse-kinematics pass, once per animator layer with IK on.
    virtual void OnAnimatorIK(int layerIndex) { (void)layerIndex; }

    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) { (void)hit; }
    virtual void OnJointBreak(float breakForce) { (void)breakForce; }

    unsigned GetStepFlags() const { return stepFlags_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    unsigned stepFlags_ = kStepNone;
    bool awake_ = false;
    bool started_ = false;
    bool destroyed_ = false;       // OnDestroy has run
    bool enabledNotified_ = false; // OnEnable ran without a matching OnDisable
    int stepSlot_[4] = {-1, -1, -1, -1};
    int startSlot_ = -1;
};

/// Works out a component class's step flags from which per-frame steps it overrides.
template <class T> constexpr unsigned StepFlagsOf() {
    unsigned f = kStepNone;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) f |= kStepUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) f |= kStepFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) f |= kStepLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) f |= kStepGui;
    using CollisionCall = void (Component::*)(const Collision&);
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionCall> ||
                  !std::is_same_v<decltype(&T::OnCollisionStay), CollisionCall> ||
                  !std::is_same_v<decltype(&T::OnCollisionExit), CollisionCall>)
        f |= kTakesCollisions;
    using TriggerCall = void (Component::*)(Collider&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerCall> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), TriggerCall> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), TriggerCall>)
        f |= kTakesTriggers;
    return f;
}

} // namespace engine
