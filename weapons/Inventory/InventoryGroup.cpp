/*
 * Carries out a group's operations by walking its slots in storage order or by looking one up by
 * key. Items are matched by address and the first match ends the walk, so an item held twice loses
 * or changes one slot per call. Taking an item out clears the slot's value; its key stays and can
 * be filled again.
 */
#include "weapons/Inventory/InventoryGroup.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::InventoryModules {

// With "1" filled and "2" and "3" empty, the item goes to "2" and key reads "2". Whether another
// slot already holds the item is not checked.
bool InventoryGroup::AddItem(InventoryItem* item, std::string* key) {
    if (key) key->clear();
    if (!item) return false;
    for (auto& [input, held] : slots)
        if (!held.Get()) {
            held = ItemRef(item);
            if (key) *key = input;
            return true;
        }
    return false;
}

bool InventoryGroup::RemoveItem(const InventoryItem* item, std::string* key) {
    if (key) key->clear();
    // An empty slot yields null, so without this check a null item would match the first one and
    // report a removal.
    if (!item) return false;
    for (auto& [input, held] : slots)
        if (held.Get() == item) {
            held.Reset();
            if (key) *key = input;
            return true;
        }
    return false;
}

bool InventoryGroup::RemoveItem(const std::string& input) {
    ItemRef* held = slots.TryGetValue(input);
    if (!held) return false;
    held->Reset();
    return true;
}

bool InventoryGroup::ReplaceItem(const InventoryItem* target, InventoryItem* newItem) {
    if (!target) return false;
    for (auto& entry : slots)
        if (entry.second.Get() == target) {
            entry.second = ItemRef(newItem);
            return true;
        }
    return false;
}

bool InventoryGroup::ReplaceItem(const std::string& input, InventoryItem* item) {
    ItemRef* held = slots.TryGetValue(input);
    if (!held) return false;
    *held = ItemRef(item);
    return true;
}

void InventoryGroup::ReplaceLastItem(InventoryItem* item) {
    ItemRef* last = nullptr;
    // Walks to the end to find the final slot: with "1", "2" and "3" that is "3", whose item is
    // overwritten even if "1" is empty.
    for (auto& entry : slots)
        last = &entry.second;
    if (last) *last = ItemRef(item);
}

bool InventoryGroup::ContainsItem(const InventoryItem* item) const {
    if (!item) return false;
    for (const auto& entry : slots)
        if (entry.second.Get() == item) return true;
    return false;
}

std::vector<std::string> InventoryGroup::GetEmptySlots() const {
    std::vector<std::string> out;
    for (const auto& [input, held] : slots)
        if (!held.Get()) out.push_back(input);
    return out;
}

bool InventoryGroup::TryGetItem(const std::string& input, InventoryItem*& item) const {
    const ItemRef* held = slots.TryGetValue(input);
    // An empty slot and an unknown key both give nullptr here; the return value tells them apart.
    item = held ? held->Get() : nullptr;
    return held != nullptr;
}

std::vector<InventoryItem*> InventoryGroup::GetItems() const {
    std::vector<InventoryItem*> out;
    for (const auto& entry : slots)
        out.push_back(entry.second.Get());
    return out;
}

std::vector<std::string> InventoryGroup::GetKeys() const {
    std::vector<std::string> out;
    for (const auto& entry : slots)
        out.push_back(entry.first);
    return out;
}

bool InventoryGroup::AddSlot(const std::string& input, InventoryItem* item) {
    // A key in use is refused, so its slot keeps its item.
    if (slots.ContainsKey(input)) return false;
    slots.Add(input, ItemRef(item));
    return true;
}

void SlotDictionary::RegisterType() {
    auto t = TESS_REGISTER_TYPE(SlotDictionary, engine::NoBase, VeloranFPSRuntime::InventoryModules);
    TESS_FIELD(t, keys);
    TESS_FIELD(t, values);
}

void InventoryGroup::RegisterType() {
    SlotDictionary::RegisterType();
    auto t = TESS_REGISTER_TYPE(InventoryGroup, engine::NoBase, VeloranFPSRuntime::InventoryModules);
    TESS_FIELD(t, slots);
}

void GroupDictionary::RegisterType() {
    // InventoryGroup registers SlotDictionary in turn, so this one call covers the three types,
    // innermost first.
    InventoryGroup::RegisterType();
    auto t = TESS_REGISTER_TYPE(GroupDictionary, engine::NoBase, VeloranFPSRuntime::InventoryModules);
    TESS_FIELD(t, keys);
    TESS_FIELD(t, values);
}

} // namespace VeloranFPSRuntime::InventoryModules
