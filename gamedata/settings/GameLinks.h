#pragma once
// The few calls the settings screens make into the level and the menus, which sit above the game data. Those
// layers implement these narrow interfaces and register them with the current engine while switched on:
//
//   void GameManager::OnEnable() { GameLinks::Register<ILevelSkip>(*this); }
//   void GameManager::OnDisable() { GameLinks::Unregister<ILevelSkip>(*this); }
//
// Registrations are per engine. With none registered, Find answers nullptr and the callers do nothing.

#include "platform/core/EngineContext.h"

#include <cstdint>
#include <functional>

namespace Quorvane {

/// The ads manager's rewarded advertisement.
class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;
    /// Shows a rewarded advertisement of the ad network; `onClosed` runs on the main thread when it closes and
    /// belongs to that advertisement alone.
    virtual void ShowRewardedAd(std::function<void()> onClosed) = 0;
};

/// The game manager's skip of the running level.
class ILevelSkip {
public:
    virtual ~ILevelSkip() = default;
    virtual void LevelSkip() = 0;
};

/// The objective manager's level being played.
class ILevelProgress {
public:
    virtual ~ILevelProgress() = default;
    /// The 0-based index of the level being played.
    virtual std::int32_t GetCurrentLevelIndex() const = 0;
};

class GameLinks {
public:
    GameLinks() = delete;

    /// Makes `implementation` the current engine's I, replacing another one.
    template <class I> static void Register(I& implementation) { slot<I>.Get() = &implementation; }
    /// Takes `implementation` back; nothing when another one (or none) is registered as I.
    template <class I> static void Unregister(I& implementation) {
        if (slot<I>.Get() == &implementation) slot<I>.Get() = nullptr;
    }
    /// The current engine's I, or nullptr when none is registered.
    template <class I> static I* Find() { return slot<I>.Get(); }

private:
    template <class I> static inline engine::PerEngine<I*> slot{nullptr};
};

} // namespace Quorvane
