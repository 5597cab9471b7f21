#pragma once
// The inventory of named groups of named slots. A group's name is the itemType of the items it takes; every slot
// key is also the name of an input action, and performing that action uses (equips) the slot's item.
//
// Key bindings, made once at start for every slot (SaveAddedWeaponInputs):
//   - a slot binding uses the item its slot holds when the binding runs (an empty slot uses nothing), but only
//     when its key is not the last used key, so pressing the key of the weapon in hand again does nothing; it
//     then records its group and key as last used, also for an empty slot;
//   - AddItem replaces the binding of the slot that received the item with an added-item binding, which uses that
//     item on every run; the binding it replaces is unsubscribed first;
//   - RemoveItem unsubscribes the binding of the slot it empties. A slot refilled by a replace after that has no
//     binding until AddItem fills it.
// Every item that enters a slot later (add, replace) gets its functions bound to this component, as the items
// held at creation do. The bindings are unsubscribed when the component is destroyed.

#include "weapons/Inventory/InventoryGroup.h"
#include "weapons/Inventory/InventorySystem.h"

#include <map>
#include <string>
#include <vector>

namespace VeloranFPSRuntime::InventoryModules {

class GroupInventorySystem : public InventorySystem {
public:
    // Designer-set.
    /// Group name to group.
    GroupDictionary groups;
    /// Slot key whose binding runs once when the component starts ("" or "None": none).
    std::string startInputKey;

    /// The start hook: binds the slot keys, then runs the binding of startInputKey once.
    void Start() override;
    /// Unsubscribes every key binding.
    void OnDestroy() override;

    /// A null item, a missing group or no empty slot: false. Otherwise the first empty slot of the item's group
    /// receives it and gets an added-item binding on the key's recorded action; true.
    bool AddItem(InventoryItem* item) override;
    /// The item's group must hold it (else false); its first slot is emptied and that key's binding
    /// unsubscribed; true.
    bool RemoveItem(InventoryItem* item) override;
    /// In `target`'s group the first slot holding it receives `newItem`. Bindings are not touched.
    bool ReplaceItem(InventoryItem* target, InventoryItem* newItem) override;
    /// In the named group the slot `input` receives `newItem` (null empties it); false for a missing group or
    /// slot. Bindings are not touched.
    virtual bool ReplaceItem(const std::string& groupName, const std::string& input, InventoryItem* newItem);
    /// The named group's last slot receives `newItem`; false for a missing group.
    virtual bool ReplaceLastItem(const std::string& groupName, InventoryItem* newItem);
    virtual bool ContainsGroup(const std::string& name) const { return groups.ContainsKey(name); }
    /// Some group has a slot of that key.
    virtual bool ContainsSlot(const std::string& input) const;
    /// The item's group exists and holds it.
    bool ContainsItem(const InventoryItem* item) const;
    /// Binds every slot key (see the top of this file).
    virtual void SaveAddedWeaponInputs();

    /// The group's empty slot keys; nothing when the group is missing.
    std::optional<std::vector<std::string>> GetEmptySlotsInGroup(const std::string& groupName) const;
    /// As above: true with the keys in `inputs`, or false leaving `inputs` empty.
    bool TryGetEmptySlotsInGroup(const std::string& groupName, std::vector<std::string>& inputs) const;
    /// The first group with a slot `input`: true, the slot's value in `item` (nullptr when empty) and the group's
    /// name in `groupKey`; none: false, nullptr and "".
    bool TryGetItem(const std::string& input, InventoryItem*& item, std::string* groupKey = nullptr) const;
    /// "None" followed by every slot key in storage order.
    std::vector<std::string> GetDisplayInputs() const;
    /// Every slot key in storage order.
    std::vector<std::string> GetAllInputs() const;
    /// The group's slot values, empty ones as nullptr; nothing when the group is missing.
    std::optional<std::vector<InventoryItem*>> GetItemsInGroup(const std::string& group) const;
    /// Every non-empty slot value in storage order.
    std::vector<InventoryItem*> GetItems() const override;
    /// The first non-empty slot value whose itemName is `name`.
    InventoryItem* FindItem(const std::string& name) const override;
    std::vector<InventoryItem*> FindAllItem(const std::string& name) const override;
    /// The first non-empty slot value of type T or derived from it.
    template <class T> T* FindItem() const {
        for (InventoryItem* item : GetItems())
            if (auto* t = dynamic_cast<T*>(item)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindAllItem() const {
        std::vector<T*> out;
        for (InventoryItem* item : GetItems())
            if (auto* t = dynamic_cast<T*>(item)) out.push_back(t);
        return out;
    }

    GroupDictionary& GetGroups() { return groups; }
    void SetGroups(const GroupDictionary& value) { groups = value; }
    const std::string& GetLastUsedGroupName() const { return lastUsedGroupName; }
    void SetLastUsedGroupName(std::string value) { lastUsedGroupName = std::move(value); }
    const std::string& GetLastUsedInputKey() const { return lastUsedInputKey; }
    void SetLastUsedInputKey(std::string value) { lastUsedInputKey = std::move(value); }
    /// Whether a binding is recorded for the key.
    bool HasInputBinding(const std::string& input) const { return inputEventCache.count(input) != 0; }
    /// Runs the binding recorded for `input` once, as its action would; false when none is recorded.
    bool RunInputBinding(const std::string& input);

    static void RegisterType();

protected:
    /// Group of the slot last used through a key binding or a scroll.
    std::string lastUsedGroupName;
    /// Slot key last used; empty at first, which differs from every key.
    std::string lastUsedInputKey;

private:
    /// A recorded key binding and its subscription.
    struct KeyBinding {
        /// Slot binding: uses the slot's current item unless its key is the last used one. Added-item binding:
        /// always uses `item`.
        bool addedItem = false;
        std::string groupName;
        std::string input;
        ItemRef item;
        engine::InputAction* action = nullptr;
        engine::InputAction::Event::Id id = 0;
    };

    /// Records `binding` for its key, subscribed to `action` when there is one; the binding recorded before for
    /// the key is unsubscribed.
    void Bind(KeyBinding binding, engine::InputAction* action);
    /// Unsubscribes and forgets the key's binding; false when none is recorded.
    bool Unbind(const std::string& input);
    void Run(const KeyBinding& binding);
    /// The action named `input` in the receiver's asset; nullptr (with an error naming the key) when missing.
    engine::InputAction* FindKeyAction(const std::string& input) const;
    /// Binds the functions of an item entering a slot.
    void Entered(InventoryItem* item);

    std::map<std::string, KeyBinding> inputEventCache;
    std::map<std::string, engine::InputAction*> inputActionCache;
};

} // namespace VeloranFPSRuntime::InventoryModules
