#pragma once
// The abstract inventory: it keeps one first-person object per equippable item under `container` and runs the four
// timed flows of the player's hands, each as a routine in its own handle: equip, hide (or unhide), toss and swap.
// Only one of them starts at a time (the inventory is busy while any runs); HideItem alone restarts its own. The
// storage of the items (groups of slots) is the derived class's.
//
// Equip (UseItem of an equippable item): OnEquipStartedCallback; the item in hand, when its object exists, is put
// away (behaviours off, push animation, its hideTime, behaviours on, object off, OnHideCallback); the new item's
// object is taken from the cache or made, switched on and drawn (behaviours off, pull animation, its selectTime,
// behaviours on); its functions run (a non-reusable item leaves the inventory); it becomes the item in hand and
// OnEquipPerformedCallback is raised.
//
// Toss and swap drop the item that leaves (a pooled pickup in front of the container). They empty the hand only
// when the item that leaves was the one in hand: tossing a holstered item leaves the held one in hand.
//
// Routines cut off because the inventory was switched off are stopped then, so the inventory is never left busy.

#include "weapons/Inventory/EquippableItem.h"
#include "weapons/Inventory/IEquippableAnimation.h"

#include "foundation/Coroutines/CoroutineObject.h"
#include "foundation/GameContract/ToolkitLinks.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/input/InputAction.h"
#include "platform/serialization/AssetRef.h"

#include <string>
#include <utility>
#include <vector>

namespace VeloranFPSRuntime::SystemModules {
class InputReceiver;
}

namespace VeloranFPSRuntime::InventoryModules {

/// Adding and removing items.
template <class T> class IInventorySystem {
public:
    virtual ~IInventorySystem() = default;
    virtual bool AddItem(T* item) = 0;
    virtual bool RemoveItem(T* item) = 0;
};

/// The items held.
template <class T> class IInventoryIEnumerable {
public:
    virtual ~IInventoryIEnumerable() = default;
    virtual std::vector<T*> GetItems() const = 0;
};

class InventorySystem : public engine::Behaviour,
                        public IInventorySystem<InventoryItem>,
                        public IInventoryIEnumerable<InventoryItem>,
                        public GameContract::IEquipmentSource {
public:
    /// Designer-set: parent of the first-person objects; position and forward direction of drops.
    engine::Handle<engine::Transform> container;

    /// Raised with the item when an equip or an unhide starts.
    engine::Event<EquippableItem*> OnEquipStartedCallback;
    /// Raised with the item when it has become the item in hand (equip, unhide, swap).
    engine::Event<EquippableItem*> OnEquipPerformedCallback;
    /// Raised when the object in hand has been switched off by an equip, a swap or a hide.
    engine::Event<> OnHideCallback;

    /// The creation hook: input receiver, object cache, the functions of the items held now bound to this
    /// component, and every first-person object already under `container` registered by its identifier.
    void Awake() override;
    /// Stops the four handles: a flow cut off by switching the inventory off leaves it free.
    void OnDisable() override;
    /// Unsubscribes the toss and hide handlers.
    void OnDestroy() override;

    /// None: nothing. An equippable item while not busy: the equip routine. Otherwise OnUseItem.
    virtual void UseItem(InventoryItem* item);
    /// None or busy: nothing; otherwise the toss routine.
    virtual void TossItem(InventoryItem* item);
    /// Nothing equipped: nothing; otherwise a running hide is stopped and, when not busy, hide (true) or unhide
    /// (false) starts.
    virtual void HideItem(bool hide);
    /// Busy: false; otherwise the swap routine (itemA leaves, itemB arrives) starts; true.
    bool SwapItem(InventoryItem* itemA, InventoryItem* itemB);
    /// Makes `item`'s first-person object under `container`, switched off, caches it by its identifier's item and
    /// returns its transform; nullptr (with an error) for an item without a template.
    virtual engine::Transform* InstantiateItemObject(EquippableItem* item);
    /// Subscribes the toss handler to "Toss Weapon" and the hide handler to "Hide Weapon" (performed phase).
    virtual void RegisterInputActions();
    /// Unsubscribes both.
    virtual void RemoveInputActions();
    /// True while any of the four handles is processing.
    virtual bool AnyCoroutineProcessing() const;

    /// The storage, filled by the derived class.
    bool AddItem(InventoryItem* item) override = 0;
    bool RemoveItem(InventoryItem* item) override = 0;
    /// The first place holding `itemA` receives `itemB`.
    virtual bool ReplaceItem(InventoryItem* itemA, InventoryItem* itemB) = 0;
    std::vector<InventoryItem*> GetItems() const override = 0;

    /// The first item whose itemName is `name`; nullptr when none.
    virtual InventoryItem* FindItem(const std::string& name) const;
    /// Every item whose itemName is `name`; empty when none.
    virtual std::vector<InventoryItem*> FindAllItem(const std::string& name) const;
    /// The first item whose run-time type is exactly T; nullptr when none.
    template <class T> T* FindItem() const {
        for (InventoryItem* item : GetItems())
            if (item && typeid(*item) == typeid(T)) return static_cast<T*>(item);
        return nullptr;
    }
    template <class T> std::vector<T*> FindAllItem() const {
        std::vector<T*> out;
        for (InventoryItem* item : GetItems())
            if (item && typeid(*item) == typeid(T)) out.push_back(static_cast<T*>(item));
        return out;
    }

    /// The item's cached first-person object, or nullptr.
    engine::Transform* TryGetItemTransform(const EquippableItem* item) const;
    /// The item in hand, or nullptr when empty-handed.
    EquippableItem* GetEquippedItem() const override { return equippedItem.Get(); }
    /// The object of the item in hand (or of the last one drawn), or nullptr.
    engine::Transform* GetEquippedTransform() const { return equippedTransfrom.Get(); }
    engine::GameObject* GetEquippedObject() const override;
    engine::Event<engine::Object*>& OnEquipStarted() override { return equipStartedForBody; }
    /// Adds a cache entry (an existing one for the item is replaced).
    void AddItemObjectHash(const EquippableItem* item, engine::Transform* object);
    /// Removes the cache entry; whether it was there.
    bool RemoveItemObjectHash(const EquippableItem* item);
    SystemModules::InputReceiver* GetInputReceiver() const;

    /// Binds `item`'s functions to `owner`'s object.
    static void RegisterItemCallback(const engine::Component* owner, InventoryItem* item);
    /// Runs `item`'s functions.
    static void InvokeItemCallback(const InventoryItem* item);

    static void RegisterType();

protected:
    /// Runs the item's functions; a non-reusable item is removed.
    virtual void OnUseItem(InventoryItem* item);

    /// The flows (see the top of this file).
    engine::Routine EquipProcessing(EquippableItem* item);
    engine::Routine HideProcessing(bool hide);
    engine::Routine TossProcessing(InventoryItem* item);
    engine::Routine SwapProcessing(InventoryItem* itemA, InventoryItem* itemB);

    /// The held state: the item in hand and its object.
    engine::AssetRef<EquippableItem> equippedItem;
    engine::Handle<engine::Transform> equippedTransfrom;

private:
    /// One input subscription, kept to be removed.
    struct Subscription {
        engine::InputAction* action = nullptr;
        engine::InputAction::Event::Id id = 0;
    };

    /// Puts the object in hand away: behaviours off (when `switchBehaviours`), push animation, `seconds`, behaviours
    /// on, object off.
    engine::Routine PutAway(engine::Transform* object, float seconds, bool switchBehaviours);
    /// Draws `item`'s object (cached or made): on, behaviours off, pull animation, selectTime, behaviours on; then
    /// OnUseItem, in hand, OnEquipPerformedCallback.
    engine::Routine Draw(EquippableItem* item);
    /// The cached object of `item`, made when missing.
    engine::Transform* ObjectOf(EquippableItem* item);
    /// Places `item`'s drop object in front of the container and pushes it.
    void Drop(const InventoryItem* item) const;
    void RaiseEquipStarted(EquippableItem* item);
    void OnToss();
    void OnHide();

    engine::Handle<SystemModules::InputReceiver> inputReceiver;
    /// The object cache: at most one first-person object per item (by the item's id).
    std::vector<std::pair<engine::ObjectId, engine::Handle<engine::Transform>>> equippableObjectsHash;
    CoreModules::Coroutines::CoroutineObject<EquippableItem*> equipCoroutine{*this};
    CoreModules::Coroutines::CoroutineObject<InventoryItem*> tossCoroutine{*this};
    CoreModules::Coroutines::CoroutineObject<InventoryItem*, InventoryItem*> swapCoroutine{*this};
    CoreModules::Coroutines::CoroutineObject<bool> hideCoroutine{*this};
    std::vector<Subscription> inputSubscriptions;
    engine::Event<engine::Object*> equipStartedForBody;
};

} // namespace VeloranFPSRuntime::InventoryModules
