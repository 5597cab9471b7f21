/*
 * Gathers and gives back the states of the components on one object, and makes the ids they are
 * filed under. Saving and loading both derive the key from the live component, so a stored state
 * is found only while the type keeps its registered name. Loading walks the components rather than
 * the stored keys, so a state without a matching component is ignored.
 */
#include "gamedata/save/SaveableEntity.h"

#include "gamedata/save/ISaveable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/log/Log.h"

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <random>

namespace Quorvane {

namespace {

/// The full type name of a component, or nullptr when its type is not registered.
const std::string* FullTypeName(const ISaveable& saveable) {
    // ISaveable is not an engine object itself, so this casts across to the component's other base
    // and gives null when there is none.
    const auto* object = dynamic_cast<const engine::Object*>(&saveable);
    const engine::TypeInfo* type = object ? engine::TypeRegistry::TypeOf(*object) : nullptr;
    return type ? &type->qualifiedName : nullptr;
}

std::string NewGuid() {
    // All calls share one generator, and the lock keeps two threads from advancing it at once.
    static std::mutex mutex;
    static std::mt19937_64 random{std::random_device{}()};
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    {
        const std::lock_guard lock(mutex);
        high = random();
        low = random();
    }
    // The low 16 bits print as the third group, whose first digit becomes 4: abcd turns into 4bcd.
    high = (high & ~0xF000ull) | 0x4000ull;               // version 4: random
    // The top two bits become 10, so the fourth group starts with 8, 9, a or b: ffff turns into
    // bfff.
    low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48); // variant 1
    // 32 digits, 4 hyphens and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

} // namespace

std::map<std::string, engine::Json> SaveableEntity::SaveState() const {
    std::map<std::string, engine::Json> state;
    for (const ISaveable* saveable : GetGameObject().GetComponents<ISaveable>()) {
        // Two components of one type share a key: the later state replaces the earlier, and
        // loading gives it to both.
        if (const std::string* name = FullTypeName(*saveable))
            state[*name] = saveable->SaveState();
        else
            engine::Log::Warning("SaveableEntity '{0}' on {1}: an ISaveable component of an unregistered type is "
                                 "not saved",
                                 id, GetGameObject().GetName());
    }
    return state;
}

void SaveableEntity::LoadState(const engine::Json& state) {
    if (!state.is_object()) {
        engine::Log::Warning("SaveableEntity '{0}': the stored state {1} is no object; nothing is loaded", id,
                             engine::detail::Describe(state));
        return;
    }
    for (ISaveable* saveable : GetGameObject().GetComponents<ISaveable>()) {
        const std::string* name = FullTypeName(*saveable);
        if (!name) continue;
        const auto value = state.find(*name);
        if (value == state.end()) continue;
        // Each component is tried separately, so one refusal does not keep the others from
        // loading.
        if (const auto reason = engine::Attempt([&] { saveable->LoadState(*value); }))
            engine::Log::Error("SaveableEntity '{0}': {1} refused its stored state {2}: {3}", id, *name,
                               engine::detail::Describe(*value), *reason);
    }
}

void SaveableEntity::GenerateId() {
    // States saved under the previous id are no longer matched to this entity.
    id = NewGuid();
}

void SaveableEntity::RegisterType() {
    auto t = TESS_REGISTER_TYPE(SaveableEntity, engine::Behaviour, Quorvane);
    TESS_FIELD(t, id);
}

} // namespace Quorvane
