/*
 * Keeps a list of switched-on targets, filled and emptied by TargetStateChanged, and redraws their
 * indicators from a repeating routine. Each pass asks the platform where a target falls on screen,
 * chooses box or arrow, gets that graphic through GetIndicator and then sets its colour, text and
 * position. A target keeps its graphic between passes, and deactivating the graphic is what
 * returns it to its pool. Drawing needs both a camera and a started routine; InitializeMainCamera
 * supplies both when the object is active.
 */
#include "level/Indicators/OffScreenIndicator.h"

#include "level/Indicators/IndicatorObjectPool.h"
#include "level/Indicators/IndicatorTarget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Screen.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/indicators/OffScreenIndicator.h"
#include "platform/ui/canvas/RectTransform.h"

#include <algorithm>
#include <limits>

namespace Quorvane {

void OffScreenIndicator::Awake() {
    screenCentre = engine::Vector3{static_cast<float>(engine::Screen::Width()) / 2.0f,
                                   static_cast<float>(engine::Screen::Height()) / 2.0f, 0.0f};
    // A 1920 by 1080 screen gives a centre of (960, 540) and, at offset 0.9, bounds of (864, 486).
    // Both are computed once; DrawIndicators passes screenBoundOffset to the platform instead of
    // using them.
    screenBounds = engine::Vector3{screenCentre.x * screenBoundOffset, screenCentre.y * screenBoundOffset, 0.0f};
    // Targets join the list through this event, so the subscription has to exist before a target
    // is switched on for it to be drawn.
    subscription_ = TargetStateChanged->event.Add(*this, &OffScreenIndicator::HandleTargetStateChanged);
}

void OffScreenIndicator::OnDestroy() {
    TargetStateChanged->event.Remove(subscription_);
    subscription_ = 0;
}

void OffScreenIndicator::InitializeMainCamera(engine::Camera& cameraComponent) {
    mainCamera = engine::Handle<engine::Camera>(&cameraComponent);
    if (GetGameObject().IsActiveInHierarchy()) StartIndicators();
}

void OffScreenIndicator::StartIndicators() {
    // Drops handles of ended routines so that repeated stops and starts do not make the list grow.
    std::erase_if(routines_, [](engine::RoutineHandle h) { return !h.IsRunning(); });
    const engine::RoutineHandle started = StartRoutine(UpdateIndicators());
    if (!started.IsNone()) routines_.push_back(started);
}

void OffScreenIndicator::StopIndicators() {
    // On an inactive object the call does nothing, and the handles stay until the next
    // StartIndicators sorts them out.
    if (!GetGameObject().IsActiveInHierarchy()) return;
    for (const engine::RoutineHandle h : routines_)
        StopRoutine(h);
    routines_.clear();
    GetGameObject().SetActive(false);
}

bool OffScreenIndicator::IsDrawing() const {
    return std::any_of(routines_.begin(), routines_.end(), [](engine::RoutineHandle h) { return h.IsRunning(); });
}

engine::Routine OffScreenIndicator::UpdateIndicators() {
    for (;;) {
        DrawIndicators();
        co_await engine::WaitForSeconds(0.1f);
        co_await engine::NextFrame();
    }
}

void OffScreenIndicator::DrawIndicators() {
    const engine::Camera* camera = mainCamera.Get();
    if (!camera) return;
    const engine::Vector3 cameraPosition = camera->GetTransform().GetPosition();
    // A copy: switching a pooled indicator on runs its object's code, which may switch a target off.
    const std::vector<engine::Handle<IndicatorTarget>> current = targets;
    for (const engine::Handle<IndicatorTarget>& handle : current) {
        IndicatorTarget* target = handle.Get();
        if (!target) continue;
        const engine::IndicatorPlacement placement =
            engine::OffScreenIndicator::Place(*camera, target->GetTransform().GetPosition(), 0.0f, screenBoundOffset);
        // The lowest float is negative, which SetDistanceText takes as a request for no text.
        const float distance = target->needDistanceText ? target->GetDistanceFromCamera(cameraPosition)
                                                        : std::numeric_limits<float>::lowest();
        Indicator* indicator = nullptr;
        engine::Vector2 position;
        float angle = 0.0f;
        if (target->needBoxIndicator && placement.onScreen) {
            position = {placement.screenPoint.x, placement.screenPoint.y};
            indicator = GetIndicator(*target, IndicatorType::BOX);
        } else if (target->needArrowIndicator && !placement.onScreen) {
            position = placement.arrowPosition;
            angle = placement.arrowAngle;
            indicator = GetIndicator(*target, IndicatorType::ARROW);
            // Arrows alone are turned; a box keeps the rotation it has.
            if (indicator) indicator->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
        }
        if (!indicator) continue;
        indicator->SetImageColor(target->targetColor);
        indicator->SetDistanceText(distance);
        if (engine::RectTransform* rect = indicator->GetGameObject().GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(position);
        indicator->SetTextRotation(engine::Quaternion::Identity());
    }
}

Indicator* OffScreenIndicator::GetIndicator(IndicatorTarget& target, IndicatorType type) {
    if (Indicator* held = target.indicator.Get()) {
        if (held->Type() == type) return held;
        // Deactivated before a pool is asked, so the old graphic is already free for other
        // targets. When a target holding a box leaves the screen, the box is released here and an
        // arrow is taken below.
        held->Activate(false);
    }
    IndicatorObjectPool* pool = (type == IndicatorType::ARROW ? arrowPool : boxPool).Get();
    Indicator* taken = pool ? pool->GetPooledObject() : nullptr;
    if (taken) taken->Activate(true);
    // A null result empties the handle, so the next pass asks the pool again.
    target.indicator = engine::Handle<Indicator>(taken);
    return taken;
}

void OffScreenIndicator::HandleTargetStateChanged(IndicatorTarget& target, bool active) {
    if (active) {
        targets.emplace_back(&target);
        return;
    }
    if (Indicator* held = target.indicator.Get()) held->Activate(false);
    target.indicator = {};
    // Removes each entry that resolves to this target, so one listed twice leaves completely.
    std::erase_if(targets, [&target](const engine::Handle<IndicatorTarget>& h) { return h.Get() == &target; });
}

void OffScreenIndicator::RegisterType() {
    auto t = TESS_REGISTER_TYPE(OffScreenIndicator, engine::Behaviour, Quorvane);
    TESS_FIELD(t, screenBoundOffset);
    TESS_FIELD(t, mainCamera);
    TESS_FIELD(t, boxPool);
    TESS_FIELD(t, arrowPool);
    TESS_METHOD(t, StartIndicators);
    TESS_METHOD(t, StopIndicators);
    TESS_METHOD(t, DrawIndicators);
}

} // namespace Quorvane
