#pragma once
// A headless player with a weapon inventory: a container for the first-person objects, items made in code whose
// first-person templates carry an identifier and a driver that records its draws and put-aways, and a journal of
// the inventory's events with the time each was raised.

#include "weapons/Inventory/EquippableObjectAnimationSystem.h"
#include "weapons/Inventory/EquippableObjectIdentifier.h"
#include "weapons/Inventory/WeaponInventorySystem.h"
#include "weapons/WeaponsTypes.h"

#include "ReceiverTestSupport.h"

#include "foundation/Input/InputReceiver.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputSystem.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/support/InputAssets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace inventory_test {

using namespace VeloranFPSRuntime::InventoryModules;
using VeloranFPSRuntime::SystemModules::InputReceiver;

/// Time stamps in whole milliseconds, so that journal lines compare exactly.
inline std::string Stamp() {
    return std::to_string(static_cast<long>(std::lround(engine::Time::ScaledTime() * 1000.0)));
}

/// A first-person object's driver that writes "<object>:pull@ms" and "<object>:push@ms" to a journal.
class RecordingDriver : public EquippableObjectAnimationSystem {
public:
    /// Copies of a template share the fixture's journal (set by the fixture, cleared when it ends).
    static inline std::vector<std::string>* journal = nullptr;
    void PlayPullAnimation() override { Add("pull"); }
    void PlayPushAnimation() override { Add("push"); }
    static void RegisterType() {
        engine::TypeRegistry::Register<RecordingDriver, EquippableObjectAnimationSystem>(
            "RecordingDriver", "InventoryTest.RecordingDriver");
    }

private:
    void Add(const char* what) {
        if (journal) journal->push_back(GetGameObject().GetName() + ":" + what + "@" + Stamp());
    }
};

/// A component an item's functions call by name: counts the calls.
class ItemUser : public engine::Behaviour {
public:
    int uses = 0;
    void Use() { ++uses; }
    static void RegisterType() {
        auto t = engine::TypeRegistry::Register<ItemUser, engine::Behaviour>("ItemUser", "InventoryTest.ItemUser");
        TESS_METHOD(t, Use);
    }
};

/// A component the drivers switch off while drawing.
class Trigger : public engine::Behaviour {
public:
    static void RegisterType() {
        engine::TypeRegistry::Register<Trigger, engine::Behaviour>("Trigger", "InventoryTest.Trigger");
    }
};

/// An item with its first-person template (identifier, recording driver listing a Trigger).
struct TestWeapon {
    std::unique_ptr<EquippableItem> item = std::make_unique<EquippableItem>();
    engine::GameObject* templ = nullptr;
};

class InventoryTest : public weapons_test::ReceiverTest {
protected:
    InventoryTest() : ReceiverTest(ActionNames()) {
        VeloranFPSRuntime::RegisterWeaponsTypes();
        RecordingDriver::RegisterType();
        ItemUser::RegisterType();
        Trigger::RegisterType();
        RecordingDriver::journal = &events;
    }
    static std::vector<std::string> ActionNames() {
        std::vector<std::string> names = engine::test::ReceiverActionNames();
        for (const char* key : {"Rifle Key", "Pistol Key", "Shotgun Key", "Sniper Key", "Grenade Key"})
            names.push_back(key);
        return names;
    }

    ~InventoryTest() override { RecordingDriver::journal = nullptr; }
    void TearDown() override {
        for (const std::string& m : log.Messages(engine::LogType::Error))
            ADD_FAILURE() << m;
    }

    /// A weapon of `type` named `name` with the given times; its template is an object "<name> FP".
    TestWeapon& Weapon(const std::string& name, const std::string& type, float selectTime = 0.5f,
                       float hideTime = 0.25f) {
        auto& w = weapons.emplace_back(std::make_unique<TestWeapon>());
        w->item->itemName = name;
        w->item->itemType = type;
        w->item->selectTime = selectTime;
        w->item->hideTime = hideTime;
        w->item->reusable = true;
        w->templ = engine::GameObject::CreateTemplate(name + " FP");
        w->templ->AddComponent<EquippableObjectIdentifier>()->SetItem(w->item.get());
        w->templ->AddComponent<Trigger>();
        auto* driver = w->templ->AddComponent<RecordingDriver>();
        driver->behaviours = {engine::Handle<engine::Behaviour>(w->templ->GetComponent<Trigger>())};
        w->item->SetFirstPersonObject(w->templ);
        return *w;
    }

    /// A plain (non-equippable) item of `type`.
    InventoryItem* Plain(const std::string& name, const std::string& type, bool reusable = false) {
        auto& item = plainItems.emplace_back(std::make_unique<InventoryItem>());
        item->itemName = name;
        item->itemType = type;
        item->reusable = reusable;
        return item.get();
    }

    /// The player with a weapon inventory whose groups `setup` fills before the inventory wakes; the journal
    /// records its events and every driver made for it.
    WeaponInventorySystem* MakeInventory(const std::function<void(WeaponInventorySystem&)>& setup) {
        player = engine::GameObject::Create("Player");
        player->SetActive(false);
        containerObject = engine::GameObject::Create("Container");
        containerObject->GetTransform().SetParent(&player->GetTransform());
        inventory = player->AddComponent<WeaponInventorySystem>();
        inventory->container = &containerObject->GetTransform();
        setup(*inventory);
        player->SetActive(true);
        inventory->OnEquipStartedCallback.Add([this](EquippableItem* i) { Log("started:" + i->itemName); });
        inventory->OnEquipPerformedCallback.Add([this](EquippableItem* i) { Log("performed:" + i->itemName); });
        inventory->OnHideCallback.Add([this] { Log("hide"); });
        return inventory;
    }

    /// A group `name` with the slots `keys` holding `items` (nullptr for an empty slot).
    static void Group(WeaponInventorySystem& inv, const std::string& name, const std::vector<std::string>& keys,
                      const std::vector<InventoryItem*>& items) {
        InventoryGroup group;
        for (std::size_t i = 0; i < keys.size(); ++i)
            group.AddSlot(keys[i], i < items.size() ? items[i] : nullptr);
        inv.groups.Add(name, group);
    }

    void Log(const std::string& what) { events.push_back(what + "@" + Stamp()); }
    engine::GameObject* ObjectOf(const TestWeapon& w) const {
        engine::Transform* t = inventory->TryGetItemTransform(w.item.get());
        return t ? &t->GetGameObject() : nullptr;
    }

    std::vector<std::unique_ptr<TestWeapon>> weapons;
    std::vector<std::unique_ptr<InventoryItem>> plainItems;
    std::vector<std::string> events;
    engine::GameObject* player = nullptr;
    engine::GameObject* containerObject = nullptr;
    WeaponInventorySystem* inventory = nullptr;
};

} // namespace inventory_test

namespace inventory_test {

/// The journal lines without their time stamps.
inline std::vector<std::string> Names(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        out.push_back(l.substr(0, l.rfind('@')));
    return out;
}

/// The time stamp of the first line named `name`, in milliseconds; -1 when there is none.
inline long At(const std::vector<std::string>& lines, const std::string& name) {
    for (const std::string& l : lines)
        if (l.substr(0, l.rfind('@')) == name) return std::stol(l.substr(l.rfind('@') + 1));
    return -1;
}

/// One frame of the fixture's engine, in milliseconds, the tolerance of the timing checks.
constexpr long kFrameMs = 17;

} // namespace inventory_test
