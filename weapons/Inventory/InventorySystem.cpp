/*
 * Runs the timed flows of the player's hands and keeps the cache of first-person objects they act
 * on. Public calls such as UseItem, TossItem, HideItem and SwapItem check that no flow is running,
 * then start a coroutine; equip and swap both end in Draw, and toss and swap both end the leaving
 * item's stay through Drop. The flows share equippedItem and equippedTransfrom, and they hold
 * handles or asset references across waits because an object or item may be gone when the wait
 * ends. Storage is reached only through the virtual GetItems, RemoveItem and ReplaceItem.
 */
#include "weapons/Inventory/InventorySystem.h"

#include "weapons/Inventory/EquippableObjectAnimationSystem.h"
#include "weapons/Inventory/EquippableObjectIdentifier.h"

#include "foundation/Input/InputReceiver.h"
#include "foundation/Pool/PoolManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace VeloranFPSRuntime::InventoryModules {

using SystemModules::InputReceiver;

// GetItems is virtual and is called here, so a derived class must have its storage ready before
// this runs. The cache is cleared first, which lets the objects found below rebuild it without
// leftovers.
void InventorySystem::Awake() {
    inputReceiver = InputReceiver::GetRuntimeInstance();
    equippableObjectsHash.clear();
    for (InventoryItem* item : GetItems())
        RegisterItemCallback(this, item);
    if (engine::Transform* root = container.Get())
        for (EquippableObjectIdentifier* id :
             root->GetGameObject().GetComponentsInChildren<EquippableObjectIdentifier>(true))
            AddItemObjectHash(id->GetItem(), &id->GetTransform());
}

void InventorySystem::OnDisable() {
    equipCoroutine.Stop();
    tossCoroutine.Stop();
    swapCoroutine.Stop();
    hideCoroutine.Stop();
}

void InventorySystem::OnDestroy() {
    RemoveInputActions();
}

// An item that is not equippable needs no hand animation, so its functions run even while a flow
// is busy.
void InventorySystem::UseItem(InventoryItem* item) {
    if (!item) return;
    auto* equippable = dynamic_cast<EquippableItem*>(item);
    if (equippable && !AnyCoroutineProcessing()) {
        equipCoroutine.Start([this](EquippableItem* i) { return EquipProcessing(i); }, equippable);
        return;
    }
    OnUseItem(item);
}

void InventorySystem::OnUseItem(InventoryItem* item) {
    InvokeItemCallback(item);
    // Removal comes after the functions, since a derived RemoveItem may destroy the item's
    // first-person object and the functions should still find it there.
    if (!item->Reusable()) RemoveItem(item);
}

void InventorySystem::TossItem(InventoryItem* item) {
    if (!item || AnyCoroutineProcessing()) return;
    tossCoroutine.Start([this](InventoryItem* i) { return TossProcessing(i); }, item);
}

void InventorySystem::HideItem(bool hide) {
    if (!equippedItem) return;
    // Stopping the own handle first means the busy check below sees only the other flows. A second
    // press during a hide therefore restarts the hide, instead of being refused as busy.
    hideCoroutine.Stop();
    if (AnyCoroutineProcessing()) return;
    hideCoroutine.Start([this](bool h) { return HideProcessing(h); }, hide);
}

bool InventorySystem::SwapItem(InventoryItem* itemA, InventoryItem* itemB) {
    if (AnyCoroutineProcessing()) return false;
    // Either item may be null here: SwapProcessing tests for it, and ReplaceItem decides whether
    // the exchange is possible.
    return swapCoroutine.Start([this](InventoryItem* a, InventoryItem* b) { return SwapProcessing(a, b); }, itemA,
                               itemB);
}

bool InventorySystem::AnyCoroutineProcessing() const {
    return equipCoroutine.IsProcessing() || tossCoroutine.IsProcessing() || swapCoroutine.IsProcessing() ||
           hideCoroutine.IsProcessing();
}

engine::Transform* InventorySystem::InstantiateItemObject(EquippableItem* item) {
    engine::GameObject* templ = item ? item->GetFirstPersonObject() : nullptr;
    if (!templ) {
        engine::Log::Error("InventorySystem on '{0}': item '{1}' has no firstPersonObject; nothing was made.",
                           GetGameObject().GetName(), item ? item->GetItemName() : std::string("none"));
        return nullptr;
    }
    engine::GameObject* made = engine::GameObject::Instantiate(*templ, container.Get());
    engine::Transform& t = made->GetTransform();
    // Set as local values after parenting, so the item's position and rotation are relative to the
    // container and move with it.
    t.SetLocalPosition(item->GetFirstPersonPosition());
    t.SetLocalRotation(engine::Quaternion::Euler(item->GetFirstPersonRotation()));
    // Made switched off so that objects created in advance stay hidden; Draw is what switches one
    // on.
    made->SetActive(false);
    if (auto* id = made->GetComponent<EquippableObjectIdentifier>())
        AddItemObjectHash(id->GetItem(), &id->GetTransform());
    else
        // Cached under the item it was made for, so that the next equip finds it instead of making another.
        AddItemObjectHash(item, &t);
    return &t;
}

// A cached entry whose object has since been destroyed yields nullptr, so a new object is made.
// AddItemObjectHash then replaces the dead entry rather than adding a second one.
engine::Transform* InventorySystem::ObjectOf(EquippableItem* item) {
    if (engine::Transform* cached = TryGetItemTransform(item)) return cached;
    return InstantiateItemObject(item);
}

void InventorySystem::RegisterInputActions() {
    InputReceiver* receiver = inputReceiver.Get();
    if (!receiver) return;
    // Dropping earlier subscriptions first makes repeated calls harmless; without it one press
    // would run each handler twice.
    RemoveInputActions();
    // The callbacks hold a handle instead of a raw pointer, so an input event that arrives after
    // this component is gone does nothing.
    const engine::Handle<InventorySystem> self(this);
    auto subscribe = [&](engine::InputAction& action, void (InventorySystem::*handler)()) {
        const auto id = action.performed.Add([self, handler](const engine::InputAction::CallbackContext&) {
            if (InventorySystem* inventory = self.Get()) (inventory->*handler)();
        });
        inputSubscriptions.push_back({&action, id});
    };
    // Each action is looked up in its own attempt, so a failure with the toss action does not keep
    // hide from being subscribed.
    engine::Attempt([&] { subscribe(receiver->GetTossWeaponAction(), &InventorySystem::OnToss); });
    engine::Attempt([&] { subscribe(receiver->GetHideWeaponAction(), &InventorySystem::OnHide); });
}

// May be called several times, for instance on disable and again on destroy: the list is emptied,
// so no id is removed twice. The stored action pointers must still be valid at this point.
void InventorySystem::RemoveInputActions() {
    for (const Subscription& s : inputSubscriptions)
        s.action->performed.Remove(s.id);
    inputSubscriptions.clear();
}

void InventorySystem::OnToss() {
    if (EquippableItem* item = GetEquippedItem()) TossItem(item);
}

// One button toggles both ways, judged by the object's own active flag: switched on means hide,
// switched off means unhide. With no object the call asks for an unhide, which HideProcessing ends
// at once.
void InventorySystem::OnHide() {
    if (!GetEquippedItem()) return;
    engine::Transform* object = GetEquippedTransform();
    HideItem(object && object->GetGameObject().GetActiveSelf());
}

InventoryItem* InventorySystem::FindItem(const std::string& name) const {
    for (InventoryItem* item : GetItems())
        if (item && item->GetItemName() == name) return item;
    return nullptr;
}

std::vector<InventoryItem*> InventorySystem::FindAllItem(const std::string& name) const {
    std::vector<InventoryItem*> out;
    for (InventoryItem* item : GetItems())
        if (item && item->GetItemName() == name) out.push_back(item);
    return out;
}

// A linear search by item id. A null result means either that there is no entry or that the
// entry's object no longer exists.
engine::Transform* InventorySystem::TryGetItemTransform(const EquippableItem* item) const {
    if (!item) return nullptr;
    for (const auto& [id, object] : equippableObjectsHash)
        if (id == item->GetId()) return object.Get();
    return nullptr;
}

engine::GameObject* InventorySystem::GetEquippedObject() const {
    engine::Transform* t = GetEquippedTransform();
    return t ? &t->GetGameObject() : nullptr;
}

// Removing before adding keeps one entry per id: registering id 7 twice leaves a single entry with
// the second object. The replaced object itself is not destroyed.
void InventorySystem::AddItemObjectHash(const EquippableItem* item, engine::Transform* object) {
    if (!item || !object) return;
    RemoveItemObjectHash(item);
    equippableObjectsHash.emplace_back(item->GetId(), object);
}

// Only the entry goes; the first-person object stays in the scene unless the caller destroys it.
bool InventorySystem::RemoveItemObjectHash(const EquippableItem* item) {
    if (!item) return false;
    const auto it = std::find_if(equippableObjectsHash.begin(), equippableObjectsHash.end(),
                                 [&](const auto& entry) { return entry.first == item->GetId(); });
    if (it == equippableObjectsHash.end()) return false;
    equippableObjectsHash.erase(it);
    return true;
}

InputReceiver* InventorySystem::GetInputReceiver() const {
    return inputReceiver.Get();
}

void InventorySystem::RegisterItemCallback(const engine::Component* owner, InventoryItem* item) {
    if (item) item->InitializeEventFunctions(owner);
}

void InventorySystem::InvokeItemCallback(const InventoryItem* item) {
    if (item) item->InvokeEventFunctions();
}

// Tells two audiences of the same moment: listeners of the typed event, and those that know this
// component only as an equipment source. A swap does not pass through here.
void InventorySystem::RaiseEquipStarted(EquippableItem* item) {
    OnEquipStartedCallback.Raise(item);
    equipStartedForBody.Raise(item);
}

namespace {

/// The object's animation driver, or nullptr.
EquippableObjectAnimationSystem* DriverOf(engine::Transform* object) {
    return object ? object->GetGameObject().GetComponent<EquippableObjectAnimationSystem>() : nullptr;
}

IEquippableAnimation* AnimationOf(engine::Transform* object) {
    return object ? object->GetGameObject().GetComponent<IEquippableAnimation>() : nullptr;
}

} // namespace

// Equip and swap pass true and use the full driver; hide passes false and plays the animation
// alone. When true is passed and the object has no driver, no animation plays, but the wait still
// takes its full time.
engine::Routine InventorySystem::PutAway(engine::Transform* object, float seconds, bool switchBehaviours) {
    const engine::Handle<engine::Transform> held(object);
    EquippableObjectAnimationSystem* driver = switchBehaviours ? DriverOf(object) : nullptr;
    const engine::Handle<EquippableObjectAnimationSystem> heldDriver(driver);
    if (driver) {
        driver->DisableBehaviours();
        driver->PlayPushAnimation();
    } else if (!switchBehaviours) {
        if (IEquippableAnimation* animation = AnimationOf(object)) animation->PlayPushAnimation();
    }
    co_await engine::WaitForSeconds(seconds);
    // Both handles are read again because the object may have been destroyed during the wait.
    // Behaviours return before the object goes off, so it is not stored with them disabled.
    if (EquippableObjectAnimationSystem* d = heldDriver.Get()) d->EnableBehaviours();
    if (engine::Transform* t = held.Get()) t->GetGameObject().SetActive(false);
}

// An item whose object could not be made is still equipped after its select time, only with
// nothing to see. The next equip then skips the put-away, because there is no object in hand.
engine::Routine InventorySystem::Draw(EquippableItem* item) {
    const engine::AssetRef<EquippableItem> drawn(item);
    engine::Transform* object = ObjectOf(item);
    // Set before the wait, while equippedItem follows after it, so during a draw the object in
    // hand is already the new one and the item is not.
    equippedTransfrom = object;
    if (object) object->GetGameObject().SetActive(true);
    const engine::Handle<EquippableObjectAnimationSystem> driver(DriverOf(object));
    if (EquippableObjectAnimationSystem* d = driver.Get()) {
        d->DisableBehaviours();
        d->PlayPullAnimation();
    }
    co_await engine::WaitForSeconds(item->GetSelectTime());
    if (EquippableObjectAnimationSystem* d = driver.Get()) d->EnableBehaviours();
    // The item may have been unloaded during the wait; then its functions do not run and it is not
    // put in hand.
    EquippableItem* now = drawn.Get();
    if (!now) co_return;
    OnUseItem(now);
    // Assigned before the event, so a listener asking for the item in hand gets the new one.
    equippedItem = drawn;
    OnEquipPerformedCallback.Raise(now);
}

// The whole sequence counts as one busy period. With a hide time of 0.4 for the old item and a
// select time of 0.6 for the new one, other flows are refused for about one second.
engine::Routine InventorySystem::EquipProcessing(EquippableItem* item) {
    RaiseEquipStarted(item);
    EquippableItem* held = GetEquippedItem();
    if (held && GetEquippedTransform()) {
        co_await PutAway(GetEquippedTransform(), held->GetHideTime(), true);
        OnHideCallback.Raise();
    }
    co_await Draw(item);
}

// Hiding keeps both the item and its object as the held state, which is what lets a later unhide
// bring back the same weapon.
engine::Routine InventorySystem::HideProcessing(bool hide) {
    EquippableItem* item = GetEquippedItem();
    engine::Transform* object = GetEquippedTransform();
    if (!item || !object) co_return;
    if (hide) {
        co_await PutAway(object, item->GetHideTime(), false);
        OnHideCallback.Raise();
        co_return;
    }
    const engine::AssetRef<EquippableItem> held(item);
    // An unhide raises the equip events but does not go through OnUseItem, so the item's functions
    // do not run again and a non-reusable item is not removed.
    RaiseEquipStarted(item);
    object->GetGameObject().SetActive(true);
    if (IEquippableAnimation* animation = AnimationOf(object)) animation->PlayPullAnimation();
    co_await engine::WaitForSeconds(item->GetSelectTime());
    if (EquippableItem* now = held.Get()) OnEquipPerformedCallback.Raise(now);
}

engine::Routine InventorySystem::TossProcessing(InventoryItem* item) {
    const engine::AssetRef<InventoryItem> tossed(item);
    // Decided before the wait, so the later steps follow what was in hand when the toss began.
    const bool inHand = item == GetEquippedItem();
    if (inHand && GetEquippedTransform()) {
        const engine::Handle<engine::Transform> object = equippedTransfrom;
        if (IEquippableAnimation* animation = AnimationOf(object.Get())) animation->PlayPushAnimation();
        co_await engine::WaitForSeconds(GetEquippedItem()->GetHideTime());
        if (engine::Transform* t = object.Get()) t->GetGameObject().SetActive(false);
    }
    InventoryItem* now = tossed.Get();
    // The item leaves storage only after the animation. If storage refuses the removal, nothing is
    // dropped, so no pickup appears for an item that was not held.
    if (!now || !RemoveItem(now)) co_return;
    if (inHand) {
        equippedItem = {};
        equippedTransfrom = {};
    }
    Drop(now);
}

engine::Routine InventorySystem::SwapProcessing(InventoryItem* itemA, InventoryItem* itemB) {
    const engine::AssetRef<InventoryItem> leaving(itemA);
    const engine::AssetRef<InventoryItem> arriving(itemB);
    // Storage is exchanged before anything visible happens, so a refused swap ends with the hand
    // untouched.
    if (!ReplaceItem(itemA, itemB)) co_return;
    const bool inHand = itemA && itemA == GetEquippedItem();
    if (inHand && GetEquippedTransform()) {
        co_await PutAway(GetEquippedTransform(), GetEquippedItem()->GetHideTime(), true);
        OnHideCallback.Raise();
    }
    // Another item in hand stays there: the arriving item only takes the leaving one's place.
    const bool handFree = inHand || !GetEquippedItem();
    // Emptied before the draw: if the arriving item is null or not equippable, for example a rifle
    // in hand swapped for a plain item, the hand ends up empty.
    if (inHand) {
        equippedItem = {};
        equippedTransfrom = {};
    }
    if (InventoryItem* a = leaving.Get()) Drop(a);
    if (auto* b = dynamic_cast<EquippableItem*>(arriving.Get()); b && handFree) co_await Draw(b);
}

// Without a drop object, a container or a pool the item simply leaves with no pickup in the world.
void InventorySystem::Drop(const InventoryItem* item) const {
    SystemModules::PoolObject* templ = item->GetDropObject();
    engine::Transform* origin = container.Get();
    if (!templ || !origin) return;
    SystemModules::PoolManager* pool = SystemModules::PoolManager::GetRuntimeInstance();
    if (!pool) return;
    const engine::Vector3 forward = origin->GetForward();
    // With the container at (2, 1, 5), forward (0, 0, 1) and a multiplier of 1.5, the pickup
    // appears at (2, 1, 6.5).
    const engine::Vector3 position = origin->GetPosition() + forward * item->GetDropForwardMultiplier();
    SystemModules::PoolObject* drop =
        pool->CreateOrPop(templ, position, engine::Quaternion::Euler(item->GetDropRotation()));
    if (!drop) return;
    if (auto* body = drop->GetGameObject().GetComponent<engine::Rigidbody>()) {
        // An impulse is divided by the body's mass: a drop force of 3 on a mass of 1.5 adds a
        // speed of 2. The torque turns the pickup around the throwing direction.
        body->AddForce(forward * item->GetDropForce(), engine::ForceMode::Impulse);
        body->AddTorque(forward * item->GetDropTorque(), engine::ForceMode::Impulse);
    }
}

// The event behind OnEquipStarted is not registered; code reaches it through that method.
void InventorySystem::RegisterType() {
    auto t = TESS_REGISTER_TYPE(InventorySystem, engine::Behaviour, VeloranFPSRuntime::InventoryModules);
    TESS_FIELD(t, container);
    TESS_EVENT(t, OnHideCallback);
    TESS_EVENT(t, OnEquipStartedCallback);
    TESS_EVENT(t, OnEquipPerformedCallback);
}

} // namespace VeloranFPSRuntime::InventoryModules
