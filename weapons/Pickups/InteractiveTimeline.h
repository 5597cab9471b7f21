#pragma once
// An interactive object that plays a timeline through its director. With executeOnce it plays only the first time
// until ResetExecution; its prompt code is 1 once it has played, else 0. It is never returned to the pool.

#include "weapons/Pickups/InteractiveObject.h"

#include "platform/render/timeline/PlayableDirector.h"

namespace VeloranFPSRuntime::WeaponModules {

class InteractiveTimeline : public InteractiveObject {
public:
    /// The director played. Designer-set.
    engine::Handle<engine::PlayableDirector> playableDirector;
    /// Play only once (until ResetExecution). Designer-set.
    bool executeOnce = false;

    /// 1 once it has been executed, else 0.
    int CalculateMessageCode(engine::Transform& other) override;
    /// Refused once executed when executeOnce is set; otherwise marks it executed and plays the director (a missing
    /// director plays nothing but still counts).
    bool Execute(engine::Transform& other) override;

    /// Allows another execution.
    void ResetExecution() { isExecuted = false; }
    bool IsExecuted() const { return isExecuted; }
    bool ExecuteOnce() const { return executeOnce; }
    void ExecuteOnce(bool value) { executeOnce = value; }
    engine::PlayableDirector* GetPlayableDirector() const { return playableDirector.Get(); }
    void SetPlayableDirector(engine::PlayableDirector* value) { playableDirector = value; }

    static void RegisterType();

private:
    bool isExecuted = false;
};

} // namespace VeloranFPSRuntime::WeaponModules
