/*
 * Steps through a gun's recoil and spread lists and registers the types that hold them. The fetch
 * methods are const and keep no position: the caller owns an index for each list and passes it in
 * by reference. Both step through Advance, which needs at least one entry, so they return early on
 * an empty list.
 */
#include "weapons/Shooting/RecoilPattern.h"

#include "platform/core/TypeRegistry.h"
#include "platform/math/Random.h"

#include <algorithm>

namespace VeloranFPSRuntime::WeaponModules {

const RecoilPattern::BulletSpread RecoilPattern::BulletSpread::zero{};

namespace {
/// The list's next index after `index` under `iteration`; `index` for an unknown iteration.
int Advance(RecoilPattern::Iteration iteration, int index, int n) {
    switch (iteration) {
    case RecoilPattern::Iteration::Pass:
        // With three entries, an index starting at -1 gives 0, 1, 2, 2. An index left from a
        // longer list comes back to the last entry.
        return std::clamp(index + 1, 0, n - 1);
    case RecoilPattern::Iteration::Loop:
        // The C++ remainder takes the sign of its left side, so n is added before the second one.
        // For index -3 and n 3, -2 becomes 1 and not a negative index.
        return ((index + 1) % n + n) % n;
    case RecoilPattern::Iteration::Random:
        // The old index plays no part, so an entry can come twice in a row.
        return engine::Random::Range(0, n);
    }
    // Still limited to the list, because the callers index with the result unchecked.
    return std::clamp(index, 0, n - 1);
}
} // namespace

engine::Vector2 RecoilPattern::FetchRecoil(int& index) const {
    if (recoil.empty()) return {};
    index = Advance(recoilIteration, index, static_cast<int>(recoil.size()));
    return recoil[static_cast<std::size_t>(index)];
}

RecoilPattern::BulletSpread RecoilPattern::FetchSpread(int& index) const {
    if (spread.empty()) return BulletSpread::zero;
    index = Advance(spreadIteration, index, static_cast<int>(spread.size()));
    return spread[static_cast<std::size_t>(index)];
}

void RecoilPattern::BulletSpread::RegisterType() {
    auto t = ::engine::TypeRegistry::Register<BulletSpread, ::engine::NoBase>(
        "RecoilPattern.BulletSpread", "VeloranFPSRuntime.WeaponModules.RecoilPattern.BulletSpread");
    TESS_FIELD(t, xAxis);
    TESS_FIELD(t, yAxis);
}

void RecoilPattern::RegisterType() {
    TESS_REGISTER_ENUM(Iteration, Pass, Loop, Random);
    BulletSpread::RegisterType();
    auto t = TESS_REGISTER_TYPE(RecoilPattern, ::engine::NoBase, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, recoilIteration);
    TESS_FIELD(t, recoilDuration);
    TESS_FIELD(t, recoil);
    TESS_FIELD(t, spreadIteration);
    TESS_FIELD(t, spread);
    TESS_FIELD(t, shakeSettings);
}

void RecoilDictionary::RegisterType() {
    auto t = TESS_REGISTER_TYPE(RecoilDictionary, ::engine::NoBase, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, keys);
    TESS_FIELD(t, values);
}

void RecoilMapping::RegisterType() {
    // The mapping's parts are registered along with it, and RecoilPattern does the same for
    // BulletSpread.
    RecoilPattern::RegisterType();
    RecoilDictionary::RegisterType();
    auto t = TESS_REGISTER_TYPE(RecoilMapping, CoreModules::ScriptableMapping, VeloranFPSRuntime::WeaponModules);
    RegisterFields(t);
}

} // namespace VeloranFPSRuntime::WeaponModules
