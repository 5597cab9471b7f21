#pragma once
// The order of the frame's facility hooks: one table names every hook of every stage, in the order it runs.
//
// A facility adds its step with Engine::AddHook(FrameHook::X, ...), never with a number of its own, so two hooks of
// one stage never share a place and their order never depends on which facility was made first. Adding a hook means
// adding its name to FrameHook and its row to kFrameHooks, where the stage's other rows show what it runs between.
// A hook added with a bare order (tests, tools; 0 by default) runs among these by its number, after the ones of equal
// order that were added before it.

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

enum class FrameStage { FrameBegin, PhysicsStep, Animation, Render, GuiBegin, GuiEnd, FrameEnd, Count };

/// The stage's name as the frame order lists it ("FrameBegin", ...).
constexpr std::string_view FrameStageName(FrameStage stage) {
    constexpr std::array<std::string_view, static_cast<std::size_t>(FrameStage::Count)> names = {
        "FrameBegin", "PhysicsStep", "Animation", "Render", "GuiBegin", "GuiEnd", "FrameEnd"};
    return names[static_cast<std::size_t>(stage)];
}

/// Every facility hook of the frame, in the order of kFrameHooks.
enum class FrameHook {
    WindowEvents,      ///< SDL events into the devices, the UI pointers and the GUI
    ScriptedInput,     ///< the input script plays this frame's events
    InputDevices,      ///< keyboard, mouse, gamepads and touches latch this frame's state
    TouchControls,     ///< on-screen sticks and buttons latch theirs
    GuiInputLatch,     ///< the GUI's wish for the mouse and keyboard from the last pass applies
    InputActions,      ///< input actions read the devices and fire their callbacks
    UiEvents,          ///< pointer events reach the retained UI
    AdEvents,          ///< the ad network's queued notifications are delivered
    TerrainColliders,  ///< terrain colliders take heights changed since the last step
    PhysicsSimulation, ///< the simulation steps, then contact and trigger notifications
    Navigation,        ///< agents move with the frame's scaled delta, after Update set their goals
    Tweens,            ///< tweens and sequences advance
    Timelines,         ///< timelines advance, before the animators sample
    Animators,         ///< animators sample, then the IK pass
    Particles,         ///< particle systems simulate, after LateUpdate placed their objects
    Trails,            ///< trails take their new points and age out old ones
    TargetIndicators,  ///< target indicators from the cameras' final poses
    WindowRender,      ///< the frame is drawn: shadow map, cameras, post-processing, debug lines, retained UI
    AudioMix,          ///< sources started this frame are mixed, from the listener's final pose
    GuiBegin,          ///< the immediate-mode GUI pass opens
    AdOverlay,         ///< the window's test ads are drawn over the game, inside the GUI pass
    GuiEnd,            ///< the GUI pass closes and its draw lists are kept
    RaycastBatches,    ///< batched rays are cast, their results read next frame
    WindowPresent,     ///< on-screen controls are drawn and the frame goes to the window
    Count
};

struct FrameHookSlot {
    FrameHook hook;
    FrameStage stage;
    int order; ///< lower runs first within the stage
    std::string_view name;
};

inline constexpr std::array<FrameHookSlot, static_cast<std::size_t>(FrameHook::Count)> kFrameHooks = {{
    {FrameHook::WindowEvents, FrameStage::FrameBegin, -1000, "window events"},
    {FrameHook::ScriptedInput, FrameStage::FrameBegin, -400, "scripted input"},
    {FrameHook::InputDevices, FrameStage::FrameBegin, -300, "input devices"},
    {FrameHook::TouchControls, FrameStage::FrameBegin, -290, "touch controls"},
    {FrameHook::GuiInputLatch, FrameStage::FrameBegin, -250, "GUI input latch"},
    {FrameHook::InputActions, FrameStage::FrameBegin, -200, "input actions"},
    {FrameHook::UiEvents, FrameStage::FrameBegin, -100, "UI events"},
    {FrameHook::AdEvents, FrameStage::FrameBegin, -50, "ad events"},
    {FrameHook::TerrainColliders, FrameStage::PhysicsStep, -100, "terrain colliders"},
    {FrameHook::PhysicsSimulation, FrameStage::PhysicsStep, 0, "physics simulation"},
    {FrameHook::Navigation, FrameStage::Animation, -1000, "navigation"},
    {FrameHook::Tweens, FrameStage::Animation, -900, "tweens"},
    {FrameHook::Timelines, FrameStage::Animation, -100, "timelines"},
    {FrameHook::Animators, FrameStage::Animation, 0, "animators"},
    {FrameHook::Particles, FrameStage::Render, -300, "particles"},
    {FrameHook::Trails, FrameStage::Render, -290, "trails"},
    {FrameHook::TargetIndicators, FrameStage::Render, -200, "target indicators"},
    {FrameHook::WindowRender, FrameStage::Render, 0, "window render"},
    {FrameHook::AudioMix, FrameStage::Render, 900, "audio mix"},
    {FrameHook::GuiBegin, FrameStage::GuiBegin, 0, "GUI begin"},
    {FrameHook::AdOverlay, FrameStage::GuiEnd, -100, "ad overlay"},
    {FrameHook::GuiEnd, FrameStage::GuiEnd, 0, "GUI end"},
    {FrameHook::RaycastBatches, FrameStage::FrameEnd, 0, "raycast batches"},
    {FrameHook::WindowPresent, FrameStage::FrameEnd, 1000, "window present"},
}};

/// The slot of a hook.
constexpr const FrameHookSlot& FrameHookSlotOf(FrameHook hook) {
    return kFrameHooks[static_cast<std::size_t>(hook)];
}

namespace detail {
/// Rows in FrameHook's order, grouped by stage in the frame's order, orders rising strictly within a stage.
constexpr bool FrameHookTableIsOrdered() {
    for (std::size_t i = 0; i < kFrameHooks.size(); ++i) {
        if (kFrameHooks[i].hook != static_cast<FrameHook>(i)) return false;
        if (i == 0) continue;
        const FrameHookSlot& a = kFrameHooks[i - 1];
        const FrameHookSlot& b = kFrameHooks[i];
        if (b.stage < a.stage || (b.stage == a.stage && b.order <= a.order)) return false;
    }
    return true;
}
static_assert(FrameHookTableIsOrdered(), "kFrameHooks: one row per FrameHook, in its order, stages in frame order, "
                                         "orders rising strictly within a stage");
} // namespace detail

} // namespace engine
