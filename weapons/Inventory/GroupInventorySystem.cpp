/*
 * Keeps items in named groups of slots, each slot under an input key, and uses an item when its
 * key's action is performed. Start records the action of each key it can find and binds the key to
 * its slot; AddItem replaces that binding with one to the item itself, and RemoveItem takes the
 * key's binding away. A press looks up the key's current binding in inputEventCache and runs it.
 * Items are sorted into groups by item type, so adding and removing fail when no group has that
 * name.
 */
#include "weapons/Inventory/GroupInventorySystem.h"

#include "foundation/Input/InputReceiver.h"

#include "platform/core/Guard.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace VeloranFPSRuntime::InventoryModules {

void GroupInventorySystem::Start() {
    // The bindings must exist before the start key runs, since a key without one is passed over.
    SaveAddedWeaponInputs();
    RunInputBinding(startInputKey);
}

void GroupInventorySystem::OnDestroy() {
    InventorySystem::OnDestroy();
    // The actions may outlive this inventory, so each subscription is taken back by the id its
    // binding kept.
    for (auto& [input, binding] : inputEventCache)
        if (binding.action) binding.action->performed.Remove(binding.id);
    inputEventCache.clear();
}

void GroupInventorySystem::Entered(InventoryItem* item) {
    RegisterItemCallback(this, item);
}

bool GroupInventorySystem::AddItem(InventoryItem* item) {
    if (!item) return false;
    InventoryGroup* group = groups.TryGetValue(item->GetItemType());
    std::string key;
    if (!group || !group->AddItem(item, &key)) return false;
    Entered(item);
    // The group chose the slot and reported its key. The action comes from the cache filled in
    // Start, which RemoveItem leaves alone, so a freed key can be bound again.
    const auto action = inputActionCache.find(key);
    KeyBinding binding{.addedItem = true, .groupName = item->GetItemType(), .input = key, .item = ItemRef(item)};
    // A key without a recorded action keeps its old binding: there is nothing to subscribe the new one to.
    if (action != inputActionCache.end()) Bind(std::move(binding), action->second);
    return true;
}

bool GroupInventorySystem::RemoveItem(InventoryItem* item) {
    if (!item) return false;
    InventoryGroup* group = groups.TryGetValue(item->GetItemType());
    std::string key;
    if (!group || !group->RemoveItem(item, &key)) return false;
    Unbind(key);
    return true;
}

bool GroupInventorySystem::ReplaceItem(InventoryItem* target, InventoryItem* newItem) {
    if (!target) return false;
    // The group is found by the target's type; the type of newItem is not compared here.
    InventoryGroup* group = groups.TryGetValue(target->GetItemType());
    if (!group || !group->ReplaceItem(target, newItem)) return false;
    Entered(newItem);
    return true;
}

bool GroupInventorySystem::ReplaceItem(const std::string& groupName, const std::string& input, InventoryItem* newItem) {
    InventoryGroup* group = groups.TryGetValue(groupName);
    if (!group || !group->ReplaceItem(input, newItem)) return false;
    Entered(newItem);
    return true;
}

bool GroupInventorySystem::ReplaceLastItem(const std::string& groupName, InventoryItem* newItem) {
    InventoryGroup* group = groups.TryGetValue(groupName);
    if (!group) return false;
    group->ReplaceLastItem(newItem);
    Entered(newItem);
    return true;
}

bool GroupInventorySystem::ContainsSlot(const std::string& input) const {
    for (const auto& entry : groups)
        if (entry.second.ContainsSlot(input)) return true;
    return false;
}

bool GroupInventorySystem::ContainsItem(const InventoryItem* item) const {
    if (!item) return false;
    const InventoryGroup* group = groups.TryGetValue(item->GetItemType());
    return group && group->ContainsItem(item);
}

engine::InputAction* GroupInventorySystem::FindKeyAction(const std::string& input) const {
    SystemModules::InputReceiver* receiver = GetInputReceiver();
    if (!receiver) return nullptr;
    engine::InputAction* action = nullptr;
    // A failing lookup is logged and ends as null, so one bad key does not stop the others from
    // being bound.
    if (const auto failure = engine::Attempt([&] { action = &receiver->FindAction(input); }))
        engine::Log::Error("GroupInventorySystem on '{0}': slot key '{1}' is not bound: {2}", GetGameObject().GetName(),
                           input, *failure);
    return action;
}

void GroupInventorySystem::SaveAddedWeaponInputs() {
    for (const auto& [groupName, group] : groups)
        for (const std::string& input : group.GetKeys()) {
            engine::InputAction* action = FindKeyAction(input);
            if (!action) continue;
            inputActionCache[input] = action;
            // When two groups use the same key, the one visited later takes it over, because Bind
            // drops the earlier binding.
            Bind(KeyBinding{.addedItem = false, .groupName = groupName, .input = input, .item = {}}, action);
        }
}

void GroupInventorySystem::Bind(KeyBinding binding, engine::InputAction* action) {
    // Dropped first so that a press does not run the key twice through two subscriptions.
    Unbind(binding.input);
    binding.action = action;
    if (action) {
        const engine::Handle<GroupInventorySystem> self(this);
        const std::string input = binding.input;
        // Captures the key, not the binding, so a press runs whatever is bound to the key by then;
        // the handle covers an inventory destroyed meanwhile.
        binding.id = action->performed.Add([self, input](const engine::InputAction::CallbackContext&) {
            if (GroupInventorySystem* inventory = self.Get()) inventory->RunInputBinding(input);
        });
    }
    const std::string key = binding.input;
    inputEventCache[key] = std::move(binding);
}

bool GroupInventorySystem::Unbind(const std::string& input) {
    const auto it = inputEventCache.find(input);
    if (it == inputEventCache.end()) return false;
    if (it->second.action) it->second.action->performed.Remove(it->second.id);
    inputEventCache.erase(it);
    return true;
}

// True means that the key had a binding, even if no item was found for it.
bool GroupInventorySystem::RunInputBinding(const std::string& input) {
    const auto it = inputEventCache.find(input);
    if (it == inputEventCache.end()) return false;
    const KeyBinding binding = it->second; // the run may replace the recorded binding
    Run(binding);
    return true;
}

void GroupInventorySystem::Run(const KeyBinding& binding) {
    // A binding made by AddItem carries its item and runs on each press, even when the same key
    // was used last.
    if (binding.addedItem) {
        InventoryItem* item = binding.item.Get();
        UseItem(item);
        if (item) lastUsedGroupName = item->GetItemType();
        lastUsedInputKey = binding.input;
        return;
    }
    // A slot binding ignores a repeated press: with "1" as the last used key, pressing "1" again
    // returns here.
    if (lastUsedInputKey == binding.input) return;
    const InventoryGroup* group = groups.TryGetValue(binding.groupName);
    InventoryItem* item = nullptr;
    // Looked up at the press rather than at binding, so an item put into the slot since then is
    // the one used.
    if (group) group->TryGetItem(binding.input, item);
    UseItem(item);
    lastUsedGroupName = binding.groupName;
    lastUsedInputKey = binding.input;
}

std::optional<std::vector<std::string>> GroupInventorySystem::GetEmptySlotsInGroup(const std::string& groupName) const {
    const InventoryGroup* group = groups.TryGetValue(groupName);
    if (!group) return std::nullopt;
    return group->GetEmptySlots();
}

bool GroupInventorySystem::TryGetEmptySlotsInGroup(const std::string& groupName,
                                                   std::vector<std::string>& inputs) const {
    auto found = GetEmptySlotsInGroup(groupName);
    inputs = found ? std::move(*found) : std::vector<std::string>{};
    // The move empties the list inside but leaves the optional engaged, so this still tells
    // whether the group exists.
    return found.has_value();
}

bool GroupInventorySystem::TryGetItem(const std::string& input, InventoryItem*& item, std::string* groupKey) const {
    item = nullptr;
    if (groupKey) groupKey->clear();
    for (const auto& [name, group] : groups)
        if (group.TryGetItem(input, item)) {
            if (groupKey) *groupKey = name;
            return true;
        }
    return false;
}

std::vector<std::string> GroupInventorySystem::GetDisplayInputs() const {
    // With the keys "1" and "2" the result is "None", "1", "2".
    std::vector<std::string> out{"None"};
    for (const std::string& input : GetAllInputs())
        out.push_back(input);
    return out;
}

std::vector<std::string> GroupInventorySystem::GetAllInputs() const {
    std::vector<std::string> out;
    for (const auto& entry : groups)
        for (const std::string& input : entry.second.GetKeys())
            out.push_back(input);
    return out;
}

std::optional<std::vector<InventoryItem*>> GroupInventorySystem::GetItemsInGroup(const std::string& group) const {
    const InventoryGroup* found = groups.TryGetValue(group);
    if (!found) return std::nullopt;
    return found->GetItems();
}

// Null entries are left out here, while GetItemsInGroup hands over the group's list as it is.
std::vector<InventoryItem*> GroupInventorySystem::GetItems() const {
    std::vector<InventoryItem*> out;
    for (const auto& entry : groups)
        for (InventoryItem* item : entry.second.GetItems())
            if (item) out.push_back(item);
    return out;
}

InventoryItem* GroupInventorySystem::FindItem(const std::string& name) const {
    // The qualified name reaches the base version; without it the method would call itself without
    // end.
    return InventorySystem::FindItem(name);
}

std::vector<InventoryItem*> GroupInventorySystem::FindAllItem(const std::string& name) const {
    return InventorySystem::FindAllItem(name);
}

void GroupInventorySystem::RegisterType() {
    GroupDictionary::RegisterType();
    auto t = TESS_REGISTER_TYPE(GroupInventorySystem, InventorySystem, VeloranFPSRuntime::InventoryModules);
    TESS_FIELD(t, groups);
    TESS_FIELD(t, startInputKey);
}

} // namespace VeloranFPSRuntime::InventoryModules
