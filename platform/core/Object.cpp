/*
 * Gives each Object a slot in a process-wide table when it is constructed and frees the slot when
 * it is destroyed. Freed slots are reused, and the generation raised on release is what tells the
 * new occupant from the old one. Destroy deletes nothing itself; it passes the request to the
 * current engine, and does nothing when there is none.
 */
#include "platform/core/Object.h"

#include "platform/core/Engine.h"

namespace engine {

namespace {
std::int64_t nextInstanceId = 1;
std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}
std::size_t liveCount = 0;
} // namespace

std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
    static std::vector<Slot> slots(1); // slot 0 is never issued
    return slots;
}

ObjectId ObjectTable::Register(Object* object) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    Slot& s = slots[index];
    s.object = object;
    ++liveCount;
    return {index, s.generation};
}

void ObjectTable::Unregister(ObjectId id) {
    auto& slots = Slots();
    // Ignores an id that is no longer current, so releasing the same id twice cannot free its
    // slot's next occupant.
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    Slot& s = slots[id.index];
    s.object = nullptr;
    // After id {5, 0} is released, slot 5 is next issued as {5, 1}.
    ++s.generation;
    FreeSlots().push_back(id.index);
    --liveCount;
}

std::size_t ObjectTable::LiveCount() {
    return liveCount;
}

Object::Object(std::string name) : instanceId_(nextInstanceId++), name_(std::move(name)) {
    id_ = ObjectTable::Register(this);
}

Object::~Object() {
    ObjectTable::Unregister(id_);
}

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    if (Engine* e = Engine::Current()) e->RequestDestroy(object, delay);
}

} // namespace engine
