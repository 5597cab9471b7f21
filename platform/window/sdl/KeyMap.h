#pragma once
// SDL's keys, buttons and controller inputs as the engine's input codes. Keys go by scancode, the key's position,
// because KeyCode names positions on a US layout whatever the user's layout is.

#include "platform/input/KeyCode.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_scancode.h>

#include <optional>

namespace engine {

class KeyMap {
public:
    /// The key at `scancode`, or nothing for keys the engine has no code for.
    static std::optional<KeyCode> FromScancode(SDL_Scancode scancode);
    /// The mouse button of SDL's button number (SDL_BUTTON_LEFT, ...), or nothing for extra buttons.
    static std::optional<MouseButton> FromMouseButton(int sdlButton);
    /// The gamepad button, or nothing for buttons the engine has no code for (the guide button, paddles).
    static std::optional<GamepadButton> FromControllerButton(SDL_GameControllerButton button);
};

} // namespace engine
