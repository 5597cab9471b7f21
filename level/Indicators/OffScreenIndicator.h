#pragma once
// The level's driver of the off-screen target indicators. Every 0.1 s (and a frame) it places a box over each
// target on screen that wants one and an arrow at the screen edge pointing toward each target off screen, taking
// the graphics from a box pool and an arrow pool and the screen geometry from the platform's indicator maths.
//
// The game manager hands it the player's camera (InitializeMainCamera, which starts drawing when the driver is
// active), stops it at completion and failure (StopIndicators, which also deactivates the driver's object) and,
// after reactivating the indicator objects, restarts it on resume (StartIndicators).

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

#include "level/Indicators/Indicator.h"

#include <vector>

namespace engine {
class Camera;
}

namespace Quorvane {

class IndicatorObjectPool;
class IndicatorTarget;

class OffScreenIndicator : public engine::Behaviour {
public:
    /// Fraction (0..1) of the half screen at which arrows sit.
    float screenBoundOffset = 0.9f;
    /// The camera whose screen is used; handed in by InitializeMainCamera.
    engine::Handle<engine::Camera> mainCamera;
    /// Pool of the box graphics (designer-set).
    engine::Handle<IndicatorObjectPool> boxPool;
    /// Pool of the arrow graphics (designer-set).
    engine::Handle<IndicatorObjectPool> arrowPool;

    /// Half the screen's width and height in pixels, z 0 (set when the driver is created).
    engine::Vector3 screenCentre;
    /// screenCentre times screenBoundOffset, z 0.
    engine::Vector3 screenBounds;
    /// The switched-on targets, in the order they were switched on.
    std::vector<engine::Handle<IndicatorTarget>> targets;

    /// The callback list of TargetStateChanged.
    struct TargetStateEvent {
        TargetStateEvent() {} // NOLINT(modernize-use-equals-default): the event is not an aggregate member
        engine::Event<IndicatorTarget&, bool> event;
    };
    /// Raised by every IndicatorTarget when it is switched on (true) or off (false): TargetStateChanged->event.
    /// One list per engine.
    static inline engine::PerEngine<TargetStateEvent> TargetStateChanged;

    /// Reads the screen size and subscribes to TargetStateChanged.
    void Awake() override;
    /// Unsubscribes.
    void OnDestroy() override;

    /// Keeps `cameraComponent`; starts drawing when this object is active in the hierarchy.
    void InitializeMainCamera(engine::Camera& cameraComponent);
    /// Starts a drawing routine (another one while one runs: each draws).
    void StartIndicators();
    /// While this object is active: stops the drawing and deactivates this object.
    void StopIndicators();
    /// The drawing routine: DrawIndicators, wait 0.1 s, wait a frame, for ever.
    engine::Routine UpdateIndicators();
    /// Places every target's indicator once (nothing without a camera).
    void DrawIndicators();
    /// The target's indicator of `type`: the one it has, else a new one from that kind's pool (activated and kept
    /// in the target); an indicator of the other kind that it had is deactivated. nullptr when the pool is missing
    /// or gives none.
    Indicator* GetIndicator(IndicatorTarget& target, IndicatorType type);
    /// Switched on: the target joins the list. Off: its indicator is deactivated and dropped, and it leaves.
    void HandleTargetStateChanged(IndicatorTarget& target, bool active);

    /// True while a drawing routine runs.
    bool IsDrawing() const;

    static void RegisterType();

private:
    engine::SubscriptionId subscription_ = 0;
    std::vector<engine::RoutineHandle> routines_;
};

} // namespace Quorvane
