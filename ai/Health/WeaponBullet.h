#pragma once
// The enemy's magazine: the bullets its shooting spends and its reload refills, which a condition can test.

#include "platform/core/Behaviour.h"

#include <cstdint>

class WeaponBullet : public engine::Behaviour {
public:
    /// Bullets in the magazine (run-time state, 31 when made).
    std::int32_t count = 31;

    std::int32_t GetBulletCount() const { return count; }
    void SetBulletCount(std::int32_t value) { count = value; }

    static void RegisterType();
};
