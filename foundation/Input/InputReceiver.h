#pragma once
// The single entry point for player input: the scene's one InputReceiver owns the input-action asset and hands out
// the actions of its map "Player", one getter per action, and switches that map (or the whole asset) on and off.
// Components take it with InputReceiver::GetRuntimeInstance() in their creation step, then read the actions or
// subscribe to their started, performed and canceled phases.
//
// When created, the receiver resolves the map and the first eighteen actions (every one but "Adernaline", which is
// resolved by its first request); while enabled, the map "Player" is enabled. A missing asset, map or action fails
// with the input layer's engine::InputNotFoundError (the engine logs it and goes on). A receiver whose
// `inputActions` names nothing (one made on demand) takes the first asset the engine's input system has loaded that
// holds the map "Player" (the game loads its shipped actions at start-up); with none loaded it serves no actions.

#include "foundation/Input/InputActionsReference.h"
#include "foundation/Pattern/Singleton.h"

#include "platform/input/InputAction.h"
#include "platform/input/InputActionMap.h"

#include <string_view>

namespace VeloranFPSRuntime::SystemModules {

class InputReceiver : public CoreModules::Pattern::Singleton<InputReceiver> {
public:
    /// The name of the map every getter reads.
    static constexpr std::string_view kPlayerMap = "Player";

    /// Designer-set: the asset that holds every map and action. No default.
    InputActionsReference inputActions;
    /// Designer-set flag, stored with the scene; nothing reads it.
    bool hardwareCursor = false;

    /// The base creation step, then Refresh.
    void Awake() override;
    /// Enables the cached map "Player" (nothing when it could not be resolved).
    void OnEnable() override;
    /// Disables the cached map "Player".
    void OnDisable() override;

    /// Resolves the map "Player" and the actions 1 to 18, in order, each into its cache. Throws
    /// engine::InputNotFoundError at the first one missing; those after it keep what they held.
    void Refresh();

    // One getter per action: the cached action, else resolved in the map "Player" (resolving the map first when it
    // is not cached) and cached. A missing map or action throws engine::InputNotFoundError and caches nothing.
    engine::InputAction& GetMovementVerticalAction();
    engine::InputAction& GetMovementHozrizontalAction();
    engine::InputAction& GetCameraVerticalAction();
    engine::InputAction& GetCameraHorizontalAction();
    engine::InputAction& GetScrollInventoryItemsAction();
    engine::InputAction& GetJumpAction();
    engine::InputAction& GetCrouchAction();
    engine::InputAction& GetZoomAction();
    engine::InputAction& GetLightWalkAction();
    engine::InputAction& GetSprintAction();
    engine::InputAction& GetAttackAction();
    engine::InputAction& GetReloadAction();
    engine::InputAction& GetChangeFireModeAction();
    engine::InputAction& GetHideWeaponAction();
    engine::InputAction& GetTossWeaponAction();
    engine::InputAction& GetGrabAction();
    engine::InputAction& GetThrowAction();
    engine::InputAction& GetInteractAction();
    engine::InputAction& GetAdernalineAction();

    /// An action of any map of the asset, by name or "Map/Action"; throws engine::InputNotFoundError when there is
    /// none. Nothing is cached (weapons and the inventory look up names from their own data).
    engine::InputAction& FindAction(std::string_view name);

    /// `onlyPlayer`: enables the map "Player" alone; otherwise every map of the asset.
    void Enable(bool onlyPlayer);
    /// `onlyPlayer`: disables the map "Player" alone; otherwise every map of the asset.
    void Disable(bool onlyPlayer);

    /// Registers the component with its fields and its methods.
    static void RegisterType();

private:
    /// The asset, resolved through `inputActions`; throws engine::InputNotFoundError when none is named.
    engine::InputActionAsset& RequireAsset();
    /// The cached map "Player", resolved and cached when it is not.
    engine::InputActionMap& RequireMap();
    /// The cached action in `field`, resolved by `name` and cached when it is not.
    engine::InputAction& Cached(engine::InputAction* InputReceiver::*field, std::string_view name);

    engine::InputActionMap* inputActionMap = nullptr;
    engine::InputAction* movementVerticalAction = nullptr;
    engine::InputAction* movementHorizontalAction = nullptr;
    engine::InputAction* cameraVerticalAction = nullptr;
    engine::InputAction* cameraHorizontalAction = nullptr;
    engine::InputAction* scrollInventoryItemsAction = nullptr;
    engine::InputAction* jumpAction = nullptr;
    engine::InputAction* crouchAction = nullptr;
    engine::InputAction* zoomAction = nullptr;
    engine::InputAction* lightWalkAction = nullptr;
    engine::InputAction* sprintAction = nullptr;
    engine::InputAction* attackAction = nullptr;
    engine::InputAction* reloadAction = nullptr;
    engine::InputAction* changeFireModeAction = nullptr;
    engine::InputAction* hideWeaponAction = nullptr;
    engine::InputAction* tossWeaponAction = nullptr;
    engine::InputAction* grabAction = nullptr;
    engine::InputAction* throwAction = nullptr;
    engine::InputAction* interactAction = nullptr;
    engine::InputAction* adernalineAction = nullptr;

    struct ActionSlot {
        engine::InputAction* InputReceiver::*field;
        std::string_view name;
    };
    /// The eighteen actions Refresh resolves, in order.
    static const ActionSlot kRefreshed[18];
};

} // namespace VeloranFPSRuntime::SystemModules
