/*
 * Describes the test types to the type registry, which is how data files can name a type and set
 * its members. Each block registers one type under a short name and a dotted one, gives its base
 * as the second template argument if it has one, and then lists fields through the local t. A
 * member that is not listed, such as a static counter or a value seen in Awake, stays out of the
 * description.
 */
#include "TestTypes.h"

#include "platform/serialization/PlatformTypes.h"

namespace engine::test {

// The constructor of the test fixture calls this, so it runs again for each test in the same
// process.
void RegisterTestTypes() {
    RegisterPlatformTypes();
    // Unnamed is left out on purpose of the tests: Everything::raw has that type and is read and
    // written as a number.
    TESS_REGISTER_ENUM(DoorMode, Open, Lock, Broken);
    {
        auto t = TypeRegistry::Register<Range>("Range", "Tests.Range");
        TESS_FIELD(t, min);
        TESS_FIELD(t, max);
    }
    {
        auto t = TypeRegistry::Register<Loot>("Loot", "Tests.Loot");
        TESS_FIELD(t, item);
        TESS_FIELD(t, count);
        TESS_FIELD(t, range);
        TESS_FIELD(t, dropAt);
    }
    {
        // Condition has a pure virtual function and cannot be created. It is registered so that
        // the types below can name it as their base, and weight is listed just here.
        auto t = TypeRegistry::Register<Condition>("Condition", "Tests.Condition");
        TESS_FIELD(t, weight);
    }
    {
        auto t = TypeRegistry::Register<TimerCondition, Condition>("TimerCondition", "Tests.Rules.TimerCondition");
        TESS_FIELD(t, seconds);
        TESS_FIELD(t, owner);
    }
    {
        auto t = TypeRegistry::Register<KillCondition, Condition>("KillCondition", "Tests.Rules.KillCondition");
        TESS_FIELD(t, kills);
    }
    {
        // Padding comes first among the bases, so going from this type to Condition changes the
        // pointer. Reaching weight with the object's own address would hit the wrong memory.
        auto t = TypeRegistry::Register<OffsetCondition, Condition>("OffsetCondition", "Tests.Rules.OffsetCondition");
        TESS_FIELD(t, extra);
    }
    {
        auto t = TypeRegistry::Register<ItemAsset, DataAsset>("ItemAsset", "Tests.ItemAsset");
        TESS_FIELD(t, displayName);
        TESS_FIELD(t, price);
        TESS_FIELD(t, upgrade);
        TESS_FIELD(t, pickup);
    }
    {
        auto t = TypeRegistry::Register<LevelTable, DataAsset>("LevelTable", "Tests.LevelTable");
        TESS_FIELD(t, scenes);
    }
    {
        auto t = TypeRegistry::Register<Everything, Behaviour>("Everything", "Tests.Everything");
        TESS_FIELD(t, flag);
        TESS_FIELD(t, small);
        TESS_FIELD(t, port);
        TESS_FIELD(t, big);
        TESS_FIELD(t, speed);
        TESS_FIELD(t, precise);
        TESS_FIELD(t, label);
        TESS_FIELD(t, mode);
        TESS_FIELD(t, raw);
        TESS_FIELD(t, v2);
        TESS_FIELD(t, v3);
        TESS_FIELD(t, v4);
        TESS_FIELD(t, rot);
        TESS_FIELD(t, tint);
        TESS_FIELD(t, curve);
        TESS_FIELD(t, numbers);
        TESS_FIELD(t, switches);
        TESS_FIELD(t, weights);
        TESS_FIELD(t, byLevel);
        TESS_FIELD(t, range);
        TESS_FIELD(t, loot);
        TESS_FIELD(t, condition);
        TESS_FIELD(t, shared);
        TESS_FIELD(t, conditions);
        TESS_FIELD(t, target);
        TESS_FIELD(t, anchor);
        TESS_FIELD(t, peer);
        TESS_FIELD(t, links);
        TESS_FIELD(t, item);
        TESS_FIELD(t, prefab);
    }
    {
        auto t = TypeRegistry::Register<Spinner, Behaviour>("Spinner", "Tests.Spinner");
        TESS_FIELD(t, rate);
        TESS_FIELD(t, pivot);
    }
    {
        auto t = TypeRegistry::Register<Marker, Component>("Marker", "Tests.Marker");
        TESS_FIELD(t, order);
    }
    {
        auto t = TypeRegistry::Register<HookedRecord>("HookedRecord", "Tests.HookedRecord");
        TESS_FIELD(t, tags);
        TESS_FIELD(t, tagCount);
    }
    {
        // The lookup map is not listed. It travels as keys and values, which OnBeforeSerialize
        // fills and OnAfterDeserialize turns back into the map.
        auto t = TypeRegistry::Register<Hooked, Behaviour>("Hooked", "Tests.Hooked");
        TESS_FIELD(t, record);
        TESS_FIELD(t, friendObject);
        TESS_FIELD(t, keys);
        TESS_FIELD(t, values);
    }
}

} // namespace engine::test
