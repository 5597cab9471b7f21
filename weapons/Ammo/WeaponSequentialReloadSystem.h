#pragma once
// A shell-by-shell reload: a start phase, one bullet per loop step, an end phase. A performed action named in
// breakLoopReloadInputs asks the loop to stop; it is looked at between bullets only, and only a request made during
// a reload counts (a request from before it never empties the next one).

#include "weapons/Ammo/WeaponReloadSystem.h"

#include <string>
#include <utility>
#include <vector>

namespace VeloranFPSRuntime::WeaponModules {

class WeaponSequentialReloadSystem : public WeaponReloadSystem {
public:
    /// Seconds of the start phase.
    float startTime = 1.0f;
    /// Seconds per bullet.
    float loopTime = 1.25f;
    /// Seconds of the end phase.
    float endTime = 1.0f;
    /// Designer-set; not read at run time.
    bool breakLoopReload = false;
    /// Names of the input actions that interrupt the loop.
    std::vector<std::string> breakLoopReloadInputs;
    /// An interruption was requested during this reload.
    bool breakLoopReloadValue = false;

    engine::Event<> OnLoopReloadCallback;
    engine::Event<> OnBeforeLoopReloadTimerCallback;
    engine::Event<> OnBeforeEndReloadTimerCallback;

    float GetStartTime() const { return startTime; }
    void SetStartTime(float value) { startTime = value; }
    float GetLoopTime() const { return loopTime; }
    void SetLoopTime(float value) { loopTime = value; }
    float GetEndTime() const { return endTime; }
    void SetEndTime(float value) { endTime = value; }

    /// Asks the running reload to stop after the bullet being loaded; nothing while no reload runs.
    void BreakReload();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType();

protected:
    engine::Routine ReloadProcessing() override;

private:
    void SubscribeBreakInputs();
    void RemoveBreakInputs();

    std::vector<engine::InputAction*> inputActions;
    std::vector<std::pair<engine::InputAction*, engine::InputAction::Event::Id>> breakSubscriptions;
};

} // namespace VeloranFPSRuntime::WeaponModules
