/*
 * Groups the input names as compile-time string constants, with one array for the axes and one for
 * the buttons. The class holds no state, and both arrays are built from the constants above them,
 * so changing a constant's text changes its array entry too.
 */
#pragma once
// Names of the axes and buttons of the input layer, kept beside the input receiver for designers' reference; no
// code reads them.

#include <array>
#include <string_view>

namespace VeloranFPSRuntime::SystemModules {

class INC {
public:
    // No instance can be made; the constants are reached through the class name.
    INC() = delete;

    // The five constants from here to MouseWheel make up Axes. The array sizes are written out, so
    // a name added to a list needs its size raised too, or the code does not compile.
    static constexpr std::string_view CharVertical = "Character Vertical";
    static constexpr std::string_view CharHorizontal = "Character Horizontal";
    static constexpr std::string_view CamVertical = "Camera Vertical";
    static constexpr std::string_view CamHorizontal = "Camera Horizontal";
    static constexpr std::string_view MouseWheel = "Mouse ScrollWheel";
    // Buttons lists these in another order than they are declared: Crouch is at index 0 and Sprint
    // at index 1.
    static constexpr std::string_view Sprint = "Sprint";
    static constexpr std::string_view LightWalk = "Light Walk";
    static constexpr std::string_view Jump = "Jump";
    static constexpr std::string_view Crouch = "Crouch";
    // The constant's name and its text differ here: Attack holds "Fire", while InputReceiver looks
    // up its action as "Attack".
    static constexpr std::string_view Attack = "Fire";
    static constexpr std::string_view ChangeFireMode = "Change Fire Mode";
    static constexpr std::string_view Zoom = "Zoom";
    static constexpr std::string_view Reload = "Reload";
    static constexpr std::string_view Grab = "Grab";
    static constexpr std::string_view Drop = "Drop";
    static constexpr std::string_view LeftTilt = "Left Tilt";
    static constexpr std::string_view RightTilt = "Right Tilt";

    /// The five axis names.
    static constexpr std::array<std::string_view, 5> Axes = {CharVertical, CharHorizontal, CamVertical, CamHorizontal,
                                                             MouseWheel};
    /// The twelve button names.
    static constexpr std::array<std::string_view, 12> Buttons = {
        Crouch, Sprint, Attack, Reload, Zoom, Grab, ChangeFireMode, LightWalk, Jump, Drop, LeftTilt, RightTilt};
};

} // namespace VeloranFPSRuntime::SystemModules
