/*
 * Lets a gun read and steer its holder through one interface, whether the holder implements it or
 * is a controller. FindWeaponHolder locates the component, and AsWeaponHolder turns it into the
 * interface, binding the adapter if needed. The adapter looks up the camera control anew in each
 * call that uses it, and without one its getters return zero and its actions leave the camera
 * alone.
 */
#include "weapons/Shooting/WeaponHolder.h"

#include "player/Camera/FPCameraControl.h"
#include "player/Controller/Controller.h"

#include "platform/core/GameObject.h"

namespace VeloranFPSRuntime::WeaponModules {

namespace {
using SystemModules::ControllerModules::CameraControl;
using SystemModules::ControllerModules::Controller;

CameraControl* CameraOf(Controller* controller) {
    return controller ? controller->GetCameraControl() : nullptr;
}
// Look input and rotation need an FPCameraControl. With another kind of camera control this gives
// null, while the zoom calls, which use CameraOf, still work.
FPCameraControl* LookOf(Controller* controller) {
    return dynamic_cast<FPCameraControl*>(CameraOf(controller));
}
} // namespace

std::int32_t ControllerWeaponHolder::GetControllerState() const {
    return controller_ ? static_cast<std::int32_t>(controller_->GetState()) : 0;
}

engine::Vector2 ControllerWeaponHolder::GetLookInput() const {
    const FPCameraControl* look = LookOf(controller_);
    return look ? look->GetInput() : engine::Vector2();
}

void ControllerWeaponHolder::AddRotation(engine::Vector2 degrees) {
    if (FPCameraControl* look = LookOf(controller_)) look->AddRotation(degrees);
}

void ControllerWeaponHolder::ZoomOut() {
    if (CameraControl* camera = CameraOf(controller_)) camera->ZoomOut();
}

void ControllerWeaponHolder::SetPreviousCameraState() {
    if (CameraControl* camera = CameraOf(controller_)) camera->SetPreviousCameraState();
}

void ControllerWeaponHolder::AddZoomCondition(const void* owner, std::function<bool()> condition) {
    CameraControl* camera = CameraOf(controller_);
    if (!camera) return;
    // Keeps one condition per owner. Overwriting the map entry instead would lose the old id and
    // leave the old condition subscribed.
    RemoveZoomCondition(owner);
    vetoes_[owner] = camera->ZoomConditionCallback.Add(std::move(condition));
}

void ControllerWeaponHolder::RemoveZoomCondition(const void* owner) {
    const auto it = vetoes_.find(owner);
    if (it == vetoes_.end()) return;
    if (CameraControl* camera = CameraOf(controller_)) camera->ZoomConditionCallback.Remove(it->second);
    // The entry goes even when there is no camera to unsubscribe from, so a later call for this
    // owner finds nothing.
    vetoes_.erase(it);
}

engine::Component* FindWeaponHolder(engine::GameObject& object) {
    // A component offering the interface wins over a controller, even one nearer to the object.
    if (auto* stand = dynamic_cast<engine::Component*>(object.GetComponentInParent<IWeaponHolder>())) return stand;
    return object.GetComponentInParent<Controller>();
}

IWeaponHolder* AsWeaponHolder(engine::Component* holder, ControllerWeaponHolder& adapter) {
    if (!holder) return nullptr;
    if (auto* direct = dynamic_cast<IWeaponHolder*>(holder)) return direct;
    auto* controller = dynamic_cast<Controller*>(holder);
    if (!controller) return nullptr;
    // The result points to the caller's adapter, so it lives only as long as that does, and
    // binding another controller redirects pointers given out earlier.
    adapter.Bind(controller);
    return &adapter;
}

} // namespace VeloranFPSRuntime::WeaponModules
