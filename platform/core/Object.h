#pragma once
// Base of everything that lives in a scene, and the table that gives each live object a
// generation-checked id, so that weak handles read empty once their object is destroyed.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Identity of a live object: a slot in the object table and the generation it was issued with.
/// Index 0 is never issued, so a default id is "none".
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNone() const { return index == 0; }
    friend bool operator==(ObjectId a, ObjectId b) = default;
};

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// The id that weak handles hold; stays the same for the object's life.
    ObjectId GetId() const { return id_; }
    /// A number unique among all objects made in this process.
    std::int64_t GetInstanceID() const { return instanceId_; }

    /// True once Destroy was asked for; the object stays usable until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

    /// Destroys the object at the end of the current frame (or once `delay` scaled seconds have passed).
    /// Asking again is harmless; the earliest time wins.
    static void Destroy(Object* object, float delay = 0.0f);

protected:
    explicit Object(std::string name = {});

private:
    friend class Engine;
    ObjectId id_;
    std::int64_t instanceId_ = 0;
    std::string name_;
    bool destroyRequested_ = false;
};

/// The process-wide table of live objects. Slots are reused with a new generation,
/// so a stale id never finds the object that took its slot.
class ObjectTable {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    static Object* Find(ObjectId id) {
        auto& t = Slots();
        if (id.index == 0 || id.index >= t.size()) return nullptr;
        const Slot& s = t[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    /// Number of live objects (for leak checks in tests).
    static std::size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    static std::vector<Slot>& Slots();
};

} // namespace engine
