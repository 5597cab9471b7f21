#pragma once
// Damage through IDamageable and the kill bookkeeping every damage dealer of the player's guns shares: a root
// object enters the book when a hit finds its health no longer alive and leaves it when a hit finds it alive, so
// a dead body that keeps taking hits reports its kill once.

#include "platform/core/Transform.h"

#include <cstdint>
#include <unordered_set>

namespace VeloranFPSRuntime::WeaponModules {

class KillBook {
public:
    enum class Outcome {
        NoHealth, ///< nothing damageable, or damageable without a health: no health event
        Alive,    ///< damaged and still alive
        Killed,   ///< no longer alive, and not in the book before: report the kill
        Dead,     ///< no longer alive and already reported
    };

    /// Applies `damage` to the IDamageable on `other`'s object and books the result by `other`'s root.
    Outcome SendDamage(engine::Transform& other, float damage);
    /// Takes `other`'s root out of the book (it was hit alive).
    void NoteAlive(engine::Transform& other);
    /// Puts `other`'s root in the book; true when it was not there yet.
    bool NoteKilled(engine::Transform& other);
    bool Contains(engine::Transform& other) const;

private:
    static std::int64_t RootId(engine::Transform& other);
    std::unordered_set<std::int64_t> killedInstanceIDs;
};

} // namespace VeloranFPSRuntime::WeaponModules
