#pragma once
// Input action assets built in code for tests that need the player's actions to exist but drive them by simulated
// values, not by bindings.

#include "platform/input/InputAction.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputActionMap.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::test {

/// The eighteen actions of the map "Player" that the game's input receiver looks up when it is created, in the
/// order of the shipped asset (which has "Adernaline" and "Rifle Key" after them).
inline const std::vector<std::string>& ReceiverActionNames() {
    static const std::vector<std::string> names = {"Movement Vertical",
                                                   "Movement Horizontal",
                                                   "Camera Vertical",
                                                   "Camera Horizontal",
                                                   "Scroll Inventory Items",
                                                   "Jump",
                                                   "Crouch",
                                                   "Zoom",
                                                   "Light Walk",
                                                   "Sprint",
                                                   "Attack",
                                                   "Reload",
                                                   "Change Fire Mode",
                                                   "Hide Weapon",
                                                   "Toss Weapon",
                                                   "Grab",
                                                   "Throw",
                                                   "Interact"};
    return names;
}

/// A press Button action that gives an Axis and has no bindings.
inline std::unique_ptr<InputAction> UnboundButton(const std::string& name) {
    return std::make_unique<InputAction>(name, InputActionType::Button, InputValueKind::Axis, InputInteraction{},
                                         std::vector<InputBinding>{});
}

/// An asset "Test" whose map "Player" holds an unbound button for each of `names`, in order.
inline std::unique_ptr<InputActionAsset> PlayerButtonsAsset(const std::vector<std::string>& names) {
    auto asset = std::make_unique<InputActionAsset>("Test");
    auto player = std::make_unique<InputActionMap>("Player");
    for (const std::string& name : names)
        player->AddAction(UnboundButton(name));
    asset->AddMap(std::move(player));
    return asset;
}

} // namespace engine::test
