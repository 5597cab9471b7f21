/*
 * Turns action names into cached pointers to the actions of one input asset. Awake fills the
 * caches through Refresh, and OnEnable and OnDisable then switch the cached map. The getters all
 * go through Cached, which falls back to RequireMap and then RequireAsset when something is not
 * resolved yet, so they also work before Awake or after a failed Refresh, provided the asset can
 * be found by then. Lookups that must succeed throw instead of returning null, which is why their
 * results are dereferenced unchecked.
 */
#include "foundation/Input/InputReceiver.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/input/InputErrors.h"
#include "platform/input/InputSystem.h"

#include <string>

namespace VeloranFPSRuntime::SystemModules {

// Pairs each cache member with the action name that fills it. A getter returns a filled cache
// without looking at its own name, so the name here and the one in the getter must stay the same.
// A new entry also needs the array size raised, here and in the header.
const InputReceiver::ActionSlot InputReceiver::kRefreshed[18] = {
    {&InputReceiver::movementVerticalAction, "Movement Vertical"},
    {&InputReceiver::movementHorizontalAction, "Movement Horizontal"},
    {&InputReceiver::cameraVerticalAction, "Camera Vertical"},
    {&InputReceiver::cameraHorizontalAction, "Camera Horizontal"},
    {&InputReceiver::scrollInventoryItemsAction, "Scroll Inventory Items"},
    {&InputReceiver::jumpAction, "Jump"},
    {&InputReceiver::crouchAction, "Crouch"},
    {&InputReceiver::zoomAction, "Zoom"},
    {&InputReceiver::lightWalkAction, "Light Walk"},
    {&InputReceiver::sprintAction, "Sprint"},
    {&InputReceiver::attackAction, "Attack"},
    {&InputReceiver::reloadAction, "Reload"},
    {&InputReceiver::changeFireModeAction, "Change Fire Mode"},
    {&InputReceiver::hideWeaponAction, "Hide Weapon"},
    {&InputReceiver::tossWeaponAction, "Toss Weapon"},
    {&InputReceiver::grabAction, "Grab"},
    {&InputReceiver::throwAction, "Throw"},
    {&InputReceiver::interactAction, "Interact"},
};

void InputReceiver::Awake() {
    // The base step comes first, so it has already run if Refresh throws.
    Singleton::Awake();
    Refresh();
}

void InputReceiver::OnEnable() {
    // The map is null when Refresh failed in Awake; the check lets the component be enabled
    // without a second error.
    if (inputActionMap) inputActionMap->Enable();
}

void InputReceiver::OnDisable() {
    // Only the cached map is switched off; this call does not touch other maps that Enable(false)
    // turned on.
    if (inputActionMap) inputActionMap->Disable();
}

void InputReceiver::Refresh() {
    // Each cache is written only once its look-up succeeded: a failure leaves the later ones as they were.
    inputActionMap = RequireAsset().FindActionMap(kPlayerMap, true);
    // Overwrites caches that are already filled, unlike Cached. If "Zoom", the eighth entry, is
    // missing, the first seven hold new actions while Zoom and the ten after it keep their old
    // pointers.
    for (const ActionSlot& slot : kRefreshed)
        this->*slot.field = inputActionMap->FindAction(slot.name, true);
}

engine::InputAction& InputReceiver::GetMovementVerticalAction() {
    return Cached(&InputReceiver::movementVerticalAction, "Movement Vertical");
}
engine::InputAction& InputReceiver::GetMovementHozrizontalAction() {
    return Cached(&InputReceiver::movementHorizontalAction, "Movement Horizontal");
}
engine::InputAction& InputReceiver::GetCameraVerticalAction() {
    return Cached(&InputReceiver::cameraVerticalAction, "Camera Vertical");
}
engine::InputAction& InputReceiver::GetCameraHorizontalAction() {
    return Cached(&InputReceiver::cameraHorizontalAction, "Camera Horizontal");
}
engine::InputAction& InputReceiver::GetScrollInventoryItemsAction() {
    return Cached(&InputReceiver::scrollInventoryItemsAction, "Scroll Inventory Items");
}
engine::InputAction& InputReceiver::GetJumpAction() {
    return Cached(&InputReceiver::jumpAction, "Jump");
}
engine::InputAction& InputReceiver::GetCrouchAction() {
    return Cached(&InputReceiver::crouchAction, "Crouch");
}
engine::InputAction& InputReceiver::GetZoomAction() {
    return Cached(&InputReceiver::zoomAction, "Zoom");
}
engine::InputAction& InputReceiver::GetLightWalkAction() {
    return Cached(&InputReceiver::lightWalkAction, "Light Walk");
}
engine::InputAction& InputReceiver::GetSprintAction() {
    return Cached(&InputReceiver::sprintAction, "Sprint");
}
engine::InputAction& InputReceiver::GetAttackAction() {
    return Cached(&InputReceiver::attackAction, "Attack");
}
engine::InputAction& InputReceiver::GetReloadAction() {
    return Cached(&InputReceiver::reloadAction, "Reload");
}
engine::InputAction& InputReceiver::GetChangeFireModeAction() {
    return Cached(&InputReceiver::changeFireModeAction, "Change Fire Mode");
}
engine::InputAction& InputReceiver::GetHideWeaponAction() {
    return Cached(&InputReceiver::hideWeaponAction, "Hide Weapon");
}
engine::InputAction& InputReceiver::GetTossWeaponAction() {
    return Cached(&InputReceiver::tossWeaponAction, "Toss Weapon");
}
engine::InputAction& InputReceiver::GetGrabAction() {
    return Cached(&InputReceiver::grabAction, "Grab");
}
engine::InputAction& InputReceiver::GetThrowAction() {
    return Cached(&InputReceiver::throwAction, "Throw");
}
engine::InputAction& InputReceiver::GetInteractAction() {
    return Cached(&InputReceiver::interactAction, "Interact");
}
// This name is not in kRefreshed, so an asset without the action still passes Refresh and the
// error appears only on this call. The spelling must match the asset's.
engine::InputAction& InputReceiver::GetAdernalineAction() {
    return Cached(&InputReceiver::adernalineAction, "Adernaline");
}

engine::InputAction& InputReceiver::FindAction(std::string_view name) {
    // Searches the whole asset rather than the cached map, and looks the name up again on each
    // call.
    return *RequireAsset().FindAction(name, true);
}

void InputReceiver::Enable(bool onlyPlayer) {
    // The whole-asset branch does not need the map "Player" to exist, whereas the map branch
    // resolves it first when it is not cached and throws if it is missing.
    if (onlyPlayer)
        RequireMap().Enable();
    else
        RequireAsset().Enable();
}

void InputReceiver::Disable(bool onlyPlayer) {
    // With onlyPlayer set, an uncached map is looked up just to be disabled, so this can throw as
    // well.
    if (onlyPlayer)
        RequireMap().Disable();
    else
        RequireAsset().Disable();
}

engine::InputActionAsset& InputReceiver::RequireAsset() {
    // Resolve gives null when nothing is named or no engine is running; a named file that cannot
    // be loaded throws from there instead.
    if (engine::InputActionAsset* asset = inputActions.Resolve()) return *asset;
    // A receiver made on demand names no asset: it takes the first loaded one that holds the player's map.
    engine::Engine* engine = engine::Engine::Current();
    // The fallback is only for an empty reference, so a named file is never replaced by another
    // asset. Within the loop the map is looked up without the true flag, so that an asset lacking
    // it is skipped and the scan goes on.
    if (inputActions.IsEmpty() && engine)
        for (const auto& loaded : engine->GetService<engine::InputSystem>().Assets())
            if (loaded->FindActionMap(kPlayerMap)) {
                // Remembers the choice: the next Resolve returns this asset at once, even if other
                // assets with a "Player" map are loaded later.
                inputActions = InputActionsReference(*loaded);
                return *loaded;
            }
    // Reached when no loaded asset holds the map, or when no engine is running. The object's name
    // is included so the failing receiver can be found in the scene.
    throw engine::InputNotFoundError("InputReceiver on '" + GetGameObject().GetName() +
                                     "': the field inputActions names no input-action asset, so the action map '" +
                                     std::string(kPlayerMap) + "' cannot be found");
}

engine::InputActionMap& InputReceiver::RequireMap() {
    // The assignment happens only after the lookup returns, so a throw leaves the cache null and
    // the next call tries again.
    if (!inputActionMap) inputActionMap = RequireAsset().FindActionMap(kPlayerMap, true);
    return *inputActionMap;
}

// The member pointer selects which cache to read and fill, letting the getters share this one
// path. For example, GetJumpAction passes jumpAction with "Jump": a filled cache returns at once,
// an empty one is looked up in the map and stored.
engine::InputAction& InputReceiver::Cached(engine::InputAction* InputReceiver::*field, std::string_view name) {
    if (engine::InputAction* cached = this->*field) return *cached;
    engine::InputAction* found = RequireMap().FindAction(name, true);
    this->*field = found;
    return *found;
}

void InputReceiver::RegisterType() {
    // Only the two designer-set fields are registered. The cached map and actions are left out,
    // since Refresh and the getters fill them at run time.
    auto t = TESS_REGISTER_TYPE(InputReceiver, engine::Behaviour, VeloranFPSRuntime::SystemModules);
    TESS_FIELD(t, inputActions);
    TESS_FIELD(t, hardwareCursor);
    TESS_METHOD(t, Refresh);
    TESS_METHOD(t, Enable);
    TESS_METHOD(t, Disable);
}

} // namespace VeloranFPSRuntime::SystemModules
