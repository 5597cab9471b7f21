#pragma once
// Plays scripted input events at FrameBegin of their frame, before the devices take the frame's state, so a
// scripted press is seen exactly as a real one would be. Mouse buttons, the mouse's position, clicks and touches go
// through the engine's PointerInput, as the window's mouse and touches do, and so reach the UI's hit test. Used by
// headless runs (tessaryn --script FILE) and tests. One instance per engine: engine.GetService<ScriptedInput>().

#include "platform/input/InputControl.h"
#include "platform/input/InputScript.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class InputDevices;
class PointerInput;
class TouchControls;

class ScriptedInput {
public:
    /// Registers playing with the engine's FrameBegin stage (and makes the devices and touch layer).
    explicit ScriptedInput(Engine& engine);
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    /// Plays `event` at the start of engine frame `frame` (Time::FrameCount; the first frame is 1). Events of
    /// one frame play in the order they were added. Throws InputScriptError for an event that cannot be played
    /// (see CheckInputScriptEvent) or a frame that has already begun.
    void At(std::uint64_t frame, InputScriptEvent event);
    /// Plays `event` at the start of the first frame whose unscaled time (Time::unscaledTime, seconds since
    /// start-up) is `seconds` or more, after the events scheduled for that frame by number. Throws InputScriptError
    /// as At, or for a time that has already passed.
    void AtTime(double seconds, InputScriptEvent event);
    /// Schedules every event of a script file; nothing is scheduled when any is wrong. Throws InputScriptError
    /// naming the file and the JSON path of each problem.
    void Load(const std::filesystem::path& path);
    /// As Load, from entries already read.
    void Add(const std::vector<InputScriptEntry>& entries);
    /// Events not yet played (scheduled releases of holds included).
    std::size_t PendingCount() const { return pending_.size() + timed_.size(); }
    /// Events that could not be played when their frame came (an action no loaded asset has, a value the action
    /// does not take); each was logged as an error.
    std::size_t FailedCount() const { return failed_; }

private:
    struct Scheduled {
        InputScriptEvent event;
        std::optional<InputControl> control;
    };

    void Play();
    void Apply(std::uint64_t frame, const Scheduled& s);
    void ApplyControl(const Scheduled& s, bool down);
    void ApplyAction(const Scheduled& s);
    void CheckFrame(std::uint64_t frame, const InputScriptEvent& event) const;
    void CheckTime(double seconds, const InputScriptEvent& event) const;
    /// The event's position in screen pixels.
    Vector2 Pixels(const InputScriptEvent& event) const;

    Engine& engine_;
    InputDevices& devices_;
    TouchControls& touch_;
    PointerInput& pointers_;
    std::uint64_t hook_ = 0;
    std::multimap<std::uint64_t, Scheduled> pending_;
    std::multimap<double, Scheduled> timed_; // by time; moved into pending_ when their frame comes
    std::size_t failed_ = 0;
};

/// Schedules the script file on the engine's ScriptedInput. False, with `error` holding every problem (one per
/// line, naming the file and the JSON path), when the file cannot be read or is wrong; nothing is scheduled then.
bool LoadInputScript(Engine& engine, const std::filesystem::path& path, std::string& error);

} // namespace engine
