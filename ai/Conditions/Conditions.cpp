/*
 * Implements the concrete transition tests. Initialization stores handles to the owner's
 * components, and IsExecuted reads them afresh, answering false when a needed one is gone. Health,
 * bullets, arrival, delay and visibility are polled at the moment of the test, whereas damage and
 * the nearest seen target arrive through event subscriptions and are remembered until tested. A
 * subscription id of 0 means "not subscribed" throughout. The damage reset and the tag search run
 * as coroutines on the controller, so they progress between tests.
 */
#include "ai/Conditions/Conditions.h"

#include "ai/Core/AIController.h"
#include "ai/Health/WeaponBullet.h"
#include "ai/Vision/FieldOfView.h"

#include "player/Health/CharacterHealth.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/navigation/NavMeshAgent.h"

#include <cmath>

namespace VeloranFPSRuntime::AIModules::Conditions {

using SystemModules::HealthModules::CharacterHealth;

void HealthCompareCondition::OnInitialize(AIController& controller) {
    Condition::OnInitialize(controller);
    health = engine::Handle<CharacterHealth>(controller.GetComponent<CharacterHealth>());
}

bool HealthCompareCondition::IsExecuted() {
    // The null check comes before the comparison, so an owner without health fails even NotEqual.
    const CharacterHealth* h = health.Get();
    return h && Compare(h->GetHealth(), comparison, static_cast<float>(value));
}

CharacterHealth* HealthCompareCondition::GetHealth() const {
    return health.Get();
}

void HealthCompareCondition::SetHealth(CharacterHealth* h) {
    health = engine::Handle<CharacterHealth>(h);
}

OnTakeDamageCondition::~OnTakeDamageCondition() {
    // The callback captures this, so it must leave the event before the condition is gone; the
    // handle covers a health component destroyed first.
    if (CharacterHealth* h = health.Get(); h && subscription) h->OnTakeDamageCallback.Remove(subscription);
}

void OnTakeDamageCondition::OnInitialize(AIController& controller) {
    Condition::OnInitialize(controller);
    health = engine::Handle<CharacterHealth>(controller.GetComponent<CharacterHealth>());
    // Created before subscribing: a hit that found no coroutine object would set isExecuted with
    // nothing to clear it.
    resetCoroutine = std::make_unique<CoreModules::Coroutines::CoroutineObject<>>(controller);
    RegisterCallbackFunction();
}

void OnTakeDamageCondition::RegisterCallbackFunction() {
    CharacterHealth* h = health.Get();
    // A non-zero id means the callback is already attached; adding it twice would lose the first
    // id and leave that callback impossible to remove.
    if (!h || subscription) return;
    subscription = h->OnTakeDamageCallback.Add([this](float damage) { InvokeDefaultCallback(damage); });
}

void OnTakeDamageCondition::InvokeDefaultCallback(float) {
    isExecuted = true;
    if (resetCoroutine) resetCoroutine->Start([this] { return ResetAtEndOfFrame(); }, true);
}

engine::Routine OnTakeDamageCondition::ResetAtEndOfFrame() {
    // The flag stays up until the frame ends, so transitions tested later in the same frame still
    // see the hit.
    co_await engine::WaitForEndOfFrame();
    ResetExecutedValue();
}

CharacterHealth* OnTakeDamageCondition::GetHealth() const {
    return health.Get();
}

void OnTakeDamageCondition::SetHealth(CharacterHealth* h) {
    // The id belongs to the old component's event, so it is removed there before the handle is
    // replaced. Passing nullptr leaves the condition unsubscribed.
    if (CharacterHealth* old = health.Get(); old && subscription) old->OnTakeDamageCallback.Remove(subscription);
    subscription = 0;
    health = engine::Handle<CharacterHealth>(h);
    RegisterCallbackFunction();
}

void OnDestinationReachCondition::OnInitialize(AIController& controller) {
    Condition::OnInitialize(controller);
    navMeshAgent = engine::Handle<engine::NavMeshAgent>(controller.GetComponent<engine::NavMeshAgent>());
}

// With a stopping distance of 2 and a tolerance of 0.1, the test holds once less than 2.1 metres
// of path remain.
bool OnDestinationReachCondition::IsExecuted() {
    const engine::NavMeshAgent* agent = navMeshAgent.Get();
    // Remaining distance says nothing about arrival while a path is still being computed or when
    // there is none, so neither counts as arrived.
    if (!agent || agent->IsPathPending() || !agent->HasPath()) return false;
    // Inside the stopping distance counts as arrived, not only near its edge: an agent can come to rest short of it.
    return agent->GetRemainingDistance() - agent->stoppingDistance < tolerance;
}

void WeaponBulletCondition::OnInitialize(AIController& controller) {
    Condition::OnInitialize(controller);
    weaponBullets = engine::Handle<WeaponBullet>(controller.GetComponent<WeaponBullet>());
}

bool WeaponBulletCondition::IsExecuted() {
    const WeaponBullet* bullets = weaponBullets.Get();
    return bullets && Compare(static_cast<float>(bullets->count), comparison, static_cast<float>(value));
}

void DelayCondition::OnEnable() {
    // Each activation restarts the count, so time spent in other behaviours is not included.
    startTime = engine::Time::ScaledTime();
}

bool DelayCondition::IsExecuted() {
    // Enabled at 12.0 with a delay of 3, it holds from 15.0 on; a delay of 0 holds at once. Scaled
    // time makes the wait follow the game's time scale.
    return static_cast<double>(delay) <= engine::Time::ScaledTime() - startTime;
}

DistanceTargetCondition::~DistanceTargetCondition() {
    // Covers destruction while still enabled; after OnDisable the id is already 0 and nothing is
    // removed.
    if (FieldOfView* v = vision.Get(); v && subscription) v->RemoveTargetBecomeVisible(subscription);
}

void DistanceTargetCondition::OnInitialize(AIController& controller) {
    Condition::OnInitialize(controller);
    transform = engine::Handle<engine::Transform>(&controller.GetTransform());
    vision = engine::Handle<FieldOfView>(controller.GetComponent<FieldOfView>());
}

void DistanceTargetCondition::OnEnable() {
    FieldOfView* v = vision.Get();
    // Enabling again without a disable in between keeps the one existing subscription.
    if (!v || subscription) return;
    subscription = v->AddTargetBecomeVisible([this](engine::Transform* target) { OnTargetVisible(target); });
}

void DistanceTargetCondition::OnDisable() {
    if (FieldOfView* v = vision.Get(); v && subscription) v->RemoveTargetBecomeVisible(subscription);
    // Clearing the id lets the next OnEnable subscribe again. targetReference is left alone, so a
    // target seen in an earlier activation is still measured.
    subscription = 0;
}

// Keeps the nearer of the remembered and the reported target, both measured now: with one
// remembered at 10 metres, a report at 6 replaces it and one at 12 does not. The choice is made
// only on a report, so a remembered target that walks away stays until another is reported nearer.
void DistanceTargetCondition::OnTargetVisible(engine::Transform* target) {
    const engine::Transform* self = transform.Get();
    if (!target || !self) return;
    const engine::Transform* current = targetReference.Get();
    const engine::Vector3 at = self->GetPosition();
    if (!current ||
        engine::Vector3::Distance(at, current->GetPosition()) > engine::Vector3::Distance(at, target->GetPosition()))
        targetReference = engine::Handle<engine::Transform>(target);
}

bool DistanceTargetCondition::IsExecuted() {
    const engine::Transform* self = transform.Get();
    const engine::Transform* target = targetReference.Get();
    // Before the first sighting, or once the remembered target is destroyed, even NotEqual fails.
    if (!self || !target) return false;
    return Compare(engine::Vector3::Distance(self->GetPosition(), target->GetPosition()), comparison, distance);
}

void VisibleTargetCondition::OnInitialize(AIController& controller) {
    Condition::OnInitialize(controller);
    vision = engine::Handle<FieldOfView>(controller.GetComponent<FieldOfView>());
}

bool VisibleTargetCondition::IsExecuted() {
    const FieldOfView* v = vision.Get();
    return v && v->GetTarget(TargetSelection::First) != nullptr;
}

void DistanceTransformCondition::OnInitialize(AIController& controller) {
    Condition::OnInitialize(controller);
    transform = engine::Handle<engine::Transform>(&controller.GetTransform());
    searchCoroutine = std::make_unique<CoreModules::Coroutines::CoroutineObject<>>(controller);
}

bool DistanceTransformCondition::IsExecuted() {
    const engine::Transform* self = transform.Get();
    // A live reference is measured directly, whether a designer, SetTargetReference or the search
    // put it there.
    if (const engine::Transform* reference = targetReference.Get()) {
        return self &&
               Compare(engine::Vector3::Distance(self->GetPosition(), reference->GetPosition()), comparison, distance);
    }
    // The test itself starts the search, and IsProcessing keeps repeated tests from starting
    // another while one runs. If the found object is later destroyed, the reference reads as null
    // and a new search can begin.
    if (searchCoroutine && !searchCoroutine->IsProcessing()) searchCoroutine->Start([this] { return SearchRoutine(); });
    return false;
}

engine::Routine DistanceTransformCondition::SearchRoutine() {
    while (true) {
        engine::GameObject* found = engine::GameObject::FindWithTag(targetTag);
        // The object may be destroyed during the wait, so it is held by handle and looked at again
        // afterwards instead of through the raw pointer.
        engine::Handle<engine::GameObject> seen(found);
        // The wait sits between finding and adopting: an object found at second 10 becomes the
        // reference at 11, and one that appears at 10.4 is found at 11 and adopted at 12. It also
        // keeps the endless loop from spinning without yielding.
        co_await engine::WaitForSeconds(kSearchInterval);
        if (engine::GameObject* object = seen.Get()) {
            targetReference = engine::Handle<engine::Transform>(&object->GetTransform());
            co_return;
        }
    }
}

void HealthCompareCondition::RegisterType() {
    auto t = TESS_REGISTER_TYPE(HealthCompareCondition, Condition, VeloranFPSRuntime::AIModules::Conditions);
    // The Comparison enum behind this field is registered once, in Condition::RegisterType.
    TESS_FIELD(t, comparison);
    TESS_FIELD(t, value);
}

void OnTakeDamageCondition::RegisterType() {
    TESS_REGISTER_TYPE(OnTakeDamageCondition, Condition, VeloranFPSRuntime::AIModules::Conditions);
}

void OnTakeDamageIntCondition::RegisterType() {
    auto t =
        TESS_REGISTER_TYPE(OnTakeDamageIntCondition, OnTakeDamageCondition, VeloranFPSRuntime::AIModules::Conditions);
    TESS_FIELD(t, value);
}

void OnDestinationReachCondition::RegisterType() {
    auto t = TESS_REGISTER_TYPE(OnDestinationReachCondition, Condition, VeloranFPSRuntime::AIModules::Conditions);
    TESS_FIELD(t, tolerance);
}

void WeaponBulletCondition::RegisterType() {
    auto t = TESS_REGISTER_TYPE(WeaponBulletCondition, Condition, VeloranFPSRuntime::AIModules::Conditions);
    TESS_FIELD(t, comparison);
    TESS_FIELD(t, value);
}

void DelayCondition::RegisterType() {
    auto t = TESS_REGISTER_TYPE(DelayCondition, Condition, VeloranFPSRuntime::AIModules::Conditions);
    TESS_FIELD(t, delay);
}

void DistanceTargetCondition::RegisterType() {
    auto t = TESS_REGISTER_TYPE(DistanceTargetCondition, Condition, VeloranFPSRuntime::AIModules::Conditions);
    TESS_FIELD(t, comparison);
    TESS_FIELD(t, distance);
}

void VisibleTargetCondition::RegisterType() {
    TESS_REGISTER_TYPE(VisibleTargetCondition, Condition, VeloranFPSRuntime::AIModules::Conditions);
}

void DistanceTransformCondition::RegisterType() {
    // Target is nested in this class, so it is registered here, ahead of the field that uses it.
    TESS_REGISTER_ENUM(Target, Automatically, Manual);
    auto t = TESS_REGISTER_TYPE(DistanceTransformCondition, Condition, VeloranFPSRuntime::AIModules::Conditions);
    TESS_FIELD(t, target);
    TESS_FIELD(t, targetTag);
    TESS_FIELD(t, targetReference);
    TESS_FIELD(t, comparison);
    TESS_FIELD(t, distance);
}

} // namespace VeloranFPSRuntime::AIModules::Conditions
