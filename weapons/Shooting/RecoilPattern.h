#pragma once
// The recoil of a gun in one controller state: the camera kick per shot, the fire point's spread per shot, and how
// each list is stepped. RecoilMapping holds one pattern per whole ControllerState value (a combined state, such as
// idle while zooming, needs its own key).

#include "player/CameraShake/BounceShake.h"

#include "foundation/Collections/FlatArray.h"
#include "foundation/Collections/ScriptableMappingDictionary.h"
#include "foundation/Collections/SerializableDictionary.h"

#include "platform/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace VeloranFPSRuntime::WeaponModules {

class RecoilPattern {
public:
    enum class Iteration : std::int32_t {
        Pass = 0, ///< forward, the last entry repeating
        Loop = 1, ///< forward, wrapping
        Random = 2,
    };

    /// Degrees added around the fire point's local X and Y axes: each a (minimum, maximum) range.
    struct BulletSpread {
        engine::Vector2 xAxis;
        engine::Vector2 yAxis;
        static const BulletSpread zero;
        static void RegisterType();
    };

    Iteration recoilIteration = Iteration::Loop;
    /// Seconds over which one shot's recoil turns the camera.
    float recoilDuration = 0.07f;
    /// Camera kick per shot, degrees (x pitch, y yaw).
    std::vector<engine::Vector2> recoil;
    Iteration spreadIteration = Iteration::Pass;
    std::vector<BulletSpread> spread;
    /// The camera bounce of each shot.
    SystemModules::BounceShake::Settings shakeSettings;

    /// Advances `index` by recoilIteration and returns the entry there; zero, leaving the index, for an empty list.
    engine::Vector2 FetchRecoil(int& index) const;
    /// As FetchRecoil, for the spread list (BulletSpread::zero when empty).
    BulletSpread FetchSpread(int& index) const;

    static void RegisterType();
};

/// The controller state's pattern, stored as the arrays `keys` (ControllerState values) and `values`.
class RecoilDictionary
    : public CoreModules::Serialization::Collections::SerializableDictionary<std::int32_t, RecoilPattern> {
public:
    CoreModules::Serialization::Collections::FlatArray<std::int32_t> keys;
    CoreModules::Serialization::Collections::FlatArray<RecoilPattern> values;
    const CoreModules::Serialization::Collections::FlatArray<std::int32_t>& GetKeys() const override { return keys; }
    const CoreModules::Serialization::Collections::FlatArray<RecoilPattern>& GetValues() const override {
        return values;
    }
    void SetKeys(CoreModules::Serialization::Collections::FlatArray<std::int32_t> k) override { keys = std::move(k); }
    void SetValues(CoreModules::Serialization::Collections::FlatArray<RecoilPattern> v) override {
        values = std::move(v);
    }
    static void RegisterType();
};

/// A data asset: recoil patterns by controller state.
class RecoilMapping : public CoreModules::ScriptableMappingDictionary<RecoilDictionary, std::int32_t, RecoilPattern> {
public:
    static void RegisterType();
};

} // namespace VeloranFPSRuntime::WeaponModules
