/*
 * Folds the world into one number by feeding a running hash, object by object and component by
 * component, then writes that number at chosen frames. Each component is offered to every row of
 * kParts, and a row adds something only when its cast succeeds. The result depends on the order of
 * everything added, so two runs compare only if they use the same table and visit objects in the
 * same order.
 */
#include "app/WorldStateHash.h"

#include "ai/Core/AIController.h"
#include "player/Health/HealthInterfaces.h"
#include "weapons/Ammo/AmmoSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <bit>
#include <cstdio>
#include <string_view>

namespace tessaryn {

namespace {

class Hasher {
public:
    void Add(std::uint64_t value) {
        // Takes the low byte first by shifting, so the result does not depend on the machine's
        // byte order. The multiplication wraps modulo 2^64, as unsigned arithmetic does.
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xffu;
            hash_ *= 0x100000001b3ull;
        }
    }
    // Bit for bit: a run that repeats reproduces every bit, and any other difference is a real one.
    void Add(float value) { Add(std::uint64_t{std::bit_cast<std::uint32_t>(value)}); }
    void Add(const engine::Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(std::string_view text) {
        // The length goes in first to mark where a text ends: without it "ab" then "c" would hash
        // like "a" then "bc".
        Add(std::uint64_t{text.size()});
        for (const char c : text)
            Add(std::uint64_t{static_cast<unsigned char>(c)});
    }
    void Add(const engine::Quaternion& q) {
        Add(q.x);
        Add(q.y);
        Add(q.z);
        Add(q.w);
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

/// One kind of state: for a component of its kind, adds the component's values after the row's tag (so the same
/// values of another kind hash differently); any other component it leaves alone.
struct StatePart {
    std::uint64_t tag;
    void (*add)(const engine::Component& component, std::uint64_t tag, Hasher& hash);
};

void AddHealth(const engine::Component& component, std::uint64_t tag, Hasher& hash) {
    const auto* health = dynamic_cast<const VeloranFPSRuntime::SystemModules::HealthModules::IHealth*>(&component);
    if (!health) return;
    hash.Add(tag);
    hash.Add(health->GetHealth());
    hash.Add(std::uint64_t{health->IsAlive()});
}

void AddAmmunition(const engine::Component& component, std::uint64_t tag, Hasher& hash) {
    const auto* ammo = dynamic_cast<const VeloranFPSRuntime::WeaponModules::IAmmunition*>(&component);
    if (!ammo) return;
    hash.Add(tag);
    hash.Add(static_cast<std::uint64_t>(ammo->GetAmmoCount()));
}

void AddBehaviourState(const engine::Component& component, std::uint64_t tag, Hasher& hash) {
    const auto* controller = dynamic_cast<const VeloranFPSRuntime::AIModules::AIController*>(&component);
    if (!controller) return;
    hash.Add(tag);
    hash.Add(std::string_view(controller->GetActiveBehaviour()));
}

// Tags must differ between rows. A component that fits two kinds adds to the hash once for each;
// changing a tag or the row order changes the hashes.
constexpr StatePart kParts[] = {
    {1, AddHealth},
    {2, AddAmmunition},
    {3, AddBehaviourState},
};

} // namespace

std::uint64_t WorldStateHash(const engine::Engine& engine) {
    Hasher hash;
    for (const auto& object : engine.GetGameObjects()) {
        // An object waiting to be destroyed is still in the list but no longer counts; a skipped
        // object adds nothing at all.
        if (object->IsTemplate() || object->IsDestroyRequested()) continue;
        const engine::Transform& t = object->GetTransform();
        hash.Add(std::uint64_t{object->IsActiveInHierarchy()});
        hash.Add(t.GetPosition());
        hash.Add(t.GetRotation());
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            const engine::Component& component = *object->GetComponentAt(i);
            for (const StatePart& part : kParts)
                part.add(component, part.tag, hash);
        }
    }
    return hash.Value();
}

WorldStateHashFile::WorldStateHashFile(const std::filesystem::path& file, long long every)
    : out_(file, std::ios::trunc), every_(every) {}

void WorldStateHashFile::AfterFrame(long long frame, const engine::Engine& engine) {
    // The interval is tested before the remainder, which would otherwise divide by zero. With an
    // interval of 30, frames 30, 60 and 90 get a line.
    if (every_ <= 0 || frame % every_ != 0) return;
    char line[48];
    // The longest line needs 39 bytes: 20 for the frame, a space, 16 digits, the newline and the
    // terminator.
    std::snprintf(line, sizeof line, "%lld %016llx\n", frame, static_cast<unsigned long long>(WorldStateHash(engine)));
    out_ << line;
}

bool WorldStateHashFile::Close() {
    out_.close();
    // Stream errors stick, so this one test covers a failed open, any earlier failed write and the
    // close itself.
    return static_cast<bool>(out_);
}

} // namespace tessaryn
