#pragma once
// Registered types that exercise every kind of field the data files support.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/serialization/AssetRef.h"
#include "platform/serialization/DataAsset.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::test {

enum class DoorMode { Open, Lock, Broken = 7 };
enum class Unnamed : std::uint8_t { A, B }; // never registered: read and written as numbers

struct Range {
    float min = 0.0f;
    float max = 1.0f;
};

struct Loot {
    std::string item = "none";
    int count = 1;
    Range range;
    Handle<GameObject> dropAt;
};

/// Polymorphic records; Condition itself cannot be made.
struct Condition {
    virtual ~Condition() = default;
    virtual std::string Kind() const = 0;
    float weight = 1.0f;
};
struct TimerCondition : Condition {
    std::string Kind() const override { return "timer"; }
    float seconds = 5.0f;
    Handle<GameObject> owner;
};
struct KillCondition : Condition {
    std::string Kind() const override { return "kill"; }
    int kills = 10;
};
/// Its Condition part does not start at the object's address.
struct Padding {
    virtual ~Padding() = default;
    int pad = 7;
};
struct OffsetCondition : Padding, Condition {
    std::string Kind() const override { return "offset"; }
    int extra = 3;
};

class ItemAsset : public DataAsset {
public:
    ItemAsset() { ++made; }
    std::string displayName = "Item";
    int price = 10;
    AssetRef<ItemAsset> upgrade;
    AssetRef<GameObject> pickup;
    static inline int made = 0;
};

class LevelTable : public DataAsset {
public:
    std::vector<std::string> scenes;
};

/// One field of every supported kind.
class Everything : public Behaviour {
public:
    bool flag = false;
    std::int8_t small = -1;
    std::uint16_t port = 80;
    std::int64_t big = 0;
    float speed = 1.5f;
    double precise = 0.25;
    std::string label = "default";
    DoorMode mode = DoorMode::Open;
    Unnamed raw = Unnamed::A;
    Vector2 v2{1, 2};
    Vector3 v3{1, 2, 3};
    Vector4 v4{1, 2, 3, 4};
    Quaternion rot = Quaternion::Identity();
    Color tint = Color::White();
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    std::vector<int> numbers{1, 2, 3};
    std::vector<bool> switches;
    std::map<std::string, float> weights;
    std::unordered_map<int, std::string> byLevel;
    Range range;
    std::vector<Loot> loot;
    std::unique_ptr<Condition> condition;
    std::shared_ptr<Condition> shared;
    std::vector<std::unique_ptr<Condition>> conditions;
    Handle<GameObject> target;
    Handle<Transform> anchor;
    Handle<Everything> peer;
    std::vector<Handle<Component>> links;
    AssetRef<ItemAsset> item;
    AssetRef<GameObject> prefab;

    float speedSeenInAwake = -1.0f;
    bool peerSeenInAwake = false;
    void Awake() override {
        speedSeenInAwake = speed;
        peerSeenInAwake = static_cast<bool>(peer);
    }
};

class Spinner : public Behaviour {
public:
    float rate = 90.0f;
    Handle<Transform> pivot;
};

/// A component that is not a behaviour: it cannot be switched off.
class Marker : public Component {
public:
    int order = 0;
};

/// Writes down the serialization callbacks it gets, in one shared journal.
struct Journal {
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
};

struct HookedRecord : ISerializationCallbacks {
    std::vector<std::string> tags;
    int tagCount = 0; // kept in step with tags before each write
    void OnBeforeSerialize() override {
        tagCount = static_cast<int>(tags.size());
        Journal::Lines().push_back("record:before");
    }
    void OnAfterDeserialize() override {
        Journal::Lines().push_back("record:after tags=" + std::to_string(tags.size()));
    }
};

class Hooked : public Behaviour, public ISerializationCallbacks {
public:
    HookedRecord record;
    Handle<GameObject> friendObject;
    std::map<std::string, int> lookup; // rebuilt from the two lists after a read
    std::vector<std::string> keys;
    std::vector<int> values;
    void OnBeforeSerialize() override {
        keys.clear();
        values.clear();
        for (const auto& [k, v] : lookup) {
            keys.push_back(k);
            values.push_back(v);
        }
        Journal::Lines().push_back("component:before");
    }
    void OnAfterDeserialize() override {
        lookup.clear();
        for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i)
            lookup[keys[i]] = values[i];
        Journal::Lines().push_back(std::string("component:after friend=") + (friendObject ? "set" : "none"));
    }
    void Awake() override { Journal::Lines().push_back("component:awake"); }
};

/// Registers every type above (and the platform's); safe to call again.
void RegisterTestTypes();

} // namespace engine::test
