#pragma once
// The conditions designers put on transitions. Each takes what it reads from the owner's object once, when it is
// initialized; a template without the component it needs leaves the condition never holding.

#include "ai/Conditions/Condition.h"

#include "foundation/Coroutines/CoroutineObject.h"

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>

class WeaponBullet;

namespace engine {
class NavMeshAgent;
}
namespace VeloranFPSRuntime::SystemModules::HealthModules {
class CharacterHealth;
}
namespace VeloranFPSRuntime::AIModules {
class FieldOfView;
}

namespace VeloranFPSRuntime::AIModules::Conditions {

/// The owner's current health compared with `value`.
class HealthCompareCondition : public Condition {
public:
    Comparison comparison = Comparison::Equal;
    std::int32_t value = 0;

    bool IsExecuted() override;
    Comparison GetComparison() const { return comparison; }
    void SetComparison(Comparison c) { comparison = c; }
    std::int32_t GetValue() const { return value; }
    void SetValue(std::int32_t v) { value = v; }
    SystemModules::HealthModules::CharacterHealth* GetHealth() const;
    void SetHealth(SystemModules::HealthModules::CharacterHealth* h);

    static void RegisterType();

protected:
    void OnInitialize(AIController& controller) override;

private:
    engine::Handle<SystemModules::HealthModules::CharacterHealth> health;
};

/// Holds in the frame the owner took damage: set by the health's damage event, cleared at the end of that frame.
class OnTakeDamageCondition : public Condition {
public:
    bool IsExecuted() override { return isExecuted; }
    SystemModules::HealthModules::CharacterHealth* GetHealth() const;
    void SetHealth(SystemModules::HealthModules::CharacterHealth* h);

    ~OnTakeDamageCondition() override;
    static void RegisterType();

protected:
    void OnInitialize(AIController& controller) override;
    /// Subscribes to the health's damage event for the condition's whole life.
    virtual void RegisterCallbackFunction();
    /// A hit: holds until the end of this frame.
    virtual void InvokeDefaultCallback(float damage);
    /// The end of the frame of a hit.
    virtual void ResetExecutedValue() { isExecuted = false; }

private:
    engine::Routine ResetAtEndOfFrame();

    bool isExecuted = false;
    engine::Handle<SystemModules::HealthModules::CharacterHealth> health;
    engine::SubscriptionId subscription = 0;
    std::unique_ptr<CoreModules::Coroutines::CoroutineObject<>> resetCoroutine;
};

/// As OnTakeDamageCondition; its value is not consulted.
class OnTakeDamageIntCondition : public OnTakeDamageCondition {
public:
    std::int32_t value = 0;
    std::int32_t GetValue() const { return value; }
    void SetValue(std::int32_t v) { value = v; }
    static void RegisterType();
};

/// The owner's agent has a path and its remaining distance is within tolerance of its stopping distance, or
/// inside it (an agent that stopped short of the stopping distance has arrived too).
class OnDestinationReachCondition : public Condition {
public:
    /// Metres.
    float tolerance = 0.1f;

    bool IsExecuted() override;
    float GetTolerance() const { return tolerance; }
    void SetTolerance(float t) { tolerance = t; }
    static void RegisterType();

protected:
    void OnInitialize(AIController& controller) override;

private:
    engine::Handle<engine::NavMeshAgent> navMeshAgent;
};

/// The enemy's magazine count compared with `value`.
class WeaponBulletCondition : public Condition {
public:
    Comparison comparison = Comparison::Equal;
    std::int32_t value = 0;

    bool IsExecuted() override;
    Comparison GetComparison() const { return comparison; }
    void SetComparison(Comparison c) { comparison = c; }
    std::int32_t GetValue() const { return value; }
    void SetValue(std::int32_t v) { value = v; }
    static void RegisterType();

protected:
    void OnInitialize(AIController& controller) override;

private:
    engine::Handle<WeaponBullet> weaponBullets;
};

/// Holds once `delay` seconds of game time have passed since its behaviour became active.
class DelayCondition : public Condition {
public:
    /// Seconds.
    float delay = 0.0f;

    bool IsExecuted() override;
    float GetDealy() const { return delay; }
    void SetDelay(float d) { delay = d; }
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override { startTime = 0.0; }

private:
    double startTime = 0.0;
};

/// The distance from the owner to the nearest target its vision has reported so far (kept after the target is
/// lost), compared with `distance`; never holds before a target was seen.
class DistanceTargetCondition : public Condition {
public:
    Comparison comparison = Comparison::Equal;
    /// Metres, not negative.
    float distance = 0.0f;

    bool IsExecuted() override;
    Comparison GetComparison() const { return comparison; }
    void SetComparison(Comparison c) { comparison = c; }
    float GetDistance() const { return distance; }
    void SetDistance(float d) { distance = d; }
    engine::Transform* GetTargetReference() const { return targetReference.Get(); }

    ~DistanceTargetCondition() override;
    static void RegisterType();

protected:
    void OnInitialize(AIController& controller) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTargetVisible(engine::Transform* target);

    engine::Handle<engine::Transform> transform;
    engine::Handle<engine::Transform> targetReference;
    engine::Handle<FieldOfView> vision;
    engine::SubscriptionId subscription = 0;
};

/// Holds while the owner's vision sees a target. Beside a DistanceTargetCondition, which keeps measuring to a target
/// after it is lost, it makes a transition wait for the target to be in sight again.
class VisibleTargetCondition : public Condition {
public:
    bool IsExecuted() override;
    static void RegisterType();

protected:
    void OnInitialize(AIController& controller) override;

private:
    engine::Handle<FieldOfView> vision;
};

/// The distance from the owner to a tagged object (looked up once a second until found) or to a reference the
/// designer set, compared with `distance`.
class DistanceTransformCondition : public Condition {
public:
    enum class Target : std::int32_t { Automatically = 0, Manual = 1 };

    Target target = Target::Automatically;
    /// Tag of the object to measure to.
    std::string targetTag;
    /// Designer-set for manual use; found by the tag search otherwise.
    engine::Handle<engine::Transform> targetReference;
    Comparison comparison = Comparison::Equal;
    /// Metres, not negative.
    float distance = 0.0f;

    bool IsExecuted() override;
    Target GetTarget() const { return target; }
    void SetTarget(Target t) { target = t; }
    const std::string& GetTargetTag() const { return targetTag; }
    void SetTargetTag(std::string tag) { targetTag = std::move(tag); }
    engine::Transform* GetTargetReference() const { return targetReference.Get(); }
    void SetTargetReference(engine::Transform* t) { targetReference = engine::Handle<engine::Transform>(t); }
    Comparison GetComparison() const { return comparison; }
    void SetComparison(Comparison c) { comparison = c; }
    float GetDistance() const { return distance; }
    void SetDistance(float d) { distance = d; }
    static void RegisterType();

    /// Seconds between tag look-ups.
    static constexpr float kSearchInterval = 1.0f;

protected:
    void OnInitialize(AIController& controller) override;

private:
    engine::Routine SearchRoutine();

    engine::Handle<engine::Transform> transform;
    std::unique_ptr<CoreModules::Coroutines::CoroutineObject<>> searchCoroutine;
};

} // namespace VeloranFPSRuntime::AIModules::Conditions
