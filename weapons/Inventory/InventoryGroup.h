#pragma once
// A named group's slots: slot key (also the name of the input action that equips the slot's item) to item, in
// storage order; an empty slot holds none. GroupDictionary keeps the groups by name, in order.

#include "weapons/Inventory/InventoryItem.h"

#include "foundation/Collections/SerializableDictionary.h"

#include "platform/serialization/AssetRef.h"

#include <string>
#include <vector>

namespace VeloranFPSRuntime::InventoryModules {

using ItemRef = engine::AssetRef<InventoryItem>;

/// Slot key to item, stored as the arrays `keys` and `values`.
class SlotDictionary : public CoreModules::Serialization::Collections::SerializableDictionary<std::string, ItemRef> {
public:
    using SerializableDictionary::SerializableDictionary;
    SlotDictionary() = default;
    SlotDictionary(const SlotDictionary&) = default;
    SlotDictionary& operator=(const SlotDictionary&) = default;

    CoreModules::Serialization::Collections::FlatArray<std::string> keys;
    CoreModules::Serialization::Collections::FlatArray<ItemRef> values;
    const CoreModules::Serialization::Collections::FlatArray<std::string>& GetKeys() const override { return keys; }
    const CoreModules::Serialization::Collections::FlatArray<ItemRef>& GetValues() const override { return values; }
    void SetKeys(CoreModules::Serialization::Collections::FlatArray<std::string> k) override { keys = std::move(k); }
    void SetValues(CoreModules::Serialization::Collections::FlatArray<ItemRef> v) override { values = std::move(v); }

    static void RegisterType();
};

/// The operations of a group on its slots.
class IInventoryGroup {
public:
    virtual ~IInventoryGroup() = default;
    virtual bool AddSlot(const std::string& input, InventoryItem* item) = 0;
    virtual bool RemoveSlot(const std::string& input) = 0;
};

class InventoryGroup : public IInventoryGroup {
public:
    /// Designer-set: slot key to item; a null value is an empty slot.
    SlotDictionary slots;

    InventoryGroup() = default;
    explicit InventoryGroup(std::size_t capacity) : slots(capacity) {}
    explicit InventoryGroup(const SlotDictionary& existing) : slots(existing) {}

    /// A null item is refused (false, key ""); otherwise the first empty slot receives it: true and its key in
    /// `key`; no empty slot: false and "".
    bool AddItem(InventoryItem* item, std::string* key = nullptr);
    /// A null item is refused; otherwise the first slot holding it is emptied: true and its key; none: false, "".
    bool RemoveItem(const InventoryItem* item, std::string* key = nullptr);
    /// Empties the slot `input`; false when there is no such slot.
    bool RemoveItem(const std::string& input);
    /// The first slot holding `target` (not null) receives `newItem`; false when none does.
    bool ReplaceItem(const InventoryItem* target, InventoryItem* newItem);
    /// The slot `input` receives `item`; false (nothing changes) when there is no such slot.
    bool ReplaceItem(const std::string& input, InventoryItem* item);
    /// The last slot receives `item`; a group without slots is left as it is.
    void ReplaceLastItem(InventoryItem* item);
    bool ContainsSlot(const std::string& input) const { return slots.ContainsKey(input); }
    bool ContainsItem(const InventoryItem* item) const;
    /// The keys of the empty slots, in order.
    std::vector<std::string> GetEmptySlots() const;
    /// True when the slot exists, with its value in `item` (nullptr for an empty slot).
    bool TryGetItem(const std::string& input, InventoryItem*& item) const;
    /// Every slot value in order, empty slots as nullptr.
    std::vector<InventoryItem*> GetItems() const;
    /// Every slot key in order.
    std::vector<std::string> GetKeys() const;
    bool AddSlot(const std::string& input, InventoryItem* item) override;
    bool RemoveSlot(const std::string& input) override { return slots.Remove(input); }
    const SlotDictionary& GetSlots() const { return slots; }
    void SetSlots(const SlotDictionary& value) { slots = value; }

    static void RegisterType();
};

/// Group name to group, stored as the arrays `keys` and `values`.
class GroupDictionary
    : public CoreModules::Serialization::Collections::SerializableDictionary<std::string, InventoryGroup> {
public:
    using SerializableDictionary::SerializableDictionary;
    GroupDictionary() = default;
    GroupDictionary(const GroupDictionary&) = default;
    GroupDictionary& operator=(const GroupDictionary&) = default;

    CoreModules::Serialization::Collections::FlatArray<std::string> keys;
    CoreModules::Serialization::Collections::FlatArray<InventoryGroup> values;
    const CoreModules::Serialization::Collections::FlatArray<std::string>& GetKeys() const override { return keys; }
    const CoreModules::Serialization::Collections::FlatArray<InventoryGroup>& GetValues() const override {
        return values;
    }
    void SetKeys(CoreModules::Serialization::Collections::FlatArray<std::string> k) override { keys = std::move(k); }
    void SetValues(CoreModules::Serialization::Collections::FlatArray<InventoryGroup> v) override {
        values = std::move(v);
    }

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::InventoryModules
