/*
 * Keeps scripted events in two ordered queues, one keyed by frame number and one by time, and
 * plays the due ones from a frame hook that lives as long as the object. Events are checked as
 * they are queued, so a bad one throws to the caller there and never reaches a queue. At play
 * time, due timed events first move into the frame queue, which is then drained one event at a
 * time into the devices, the touch layer, the pointers or the named input actions. Holds and
 * clicks put their own release back into that queue. An action that is missing or refuses its
 * value is logged and counted instead of thrown.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/core/Engine.h"
#include "platform/input/InputDevices.h"
#include "platform/input/InputErrors.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PointerInput.h"
#include "platform/input/TouchControls.h"
#include "platform/log/Log.h"

#include <cmath>

namespace engine {

namespace {

using Kind = InputScriptEvent::Kind;

std::string Where(const InputScriptEvent& e, std::uint64_t frame) {
    return e.where.empty() ? "scripted event at frame " + std::to_string(frame) : e.where;
}

} // namespace

ScriptedInput::ScriptedInput(Engine& engine)
    : engine_(engine), devices_(engine.GetService<InputDevices>()), touch_(engine.GetService<TouchControls>()),
      pointers_(engine.GetService<PointerInput>()) {
    hook_ = engine_.AddHook(FrameHook::ScriptedInput, [this] { Play(); });
}

ScriptedInput::~ScriptedInput() {
    // The hook's callback captures `this`, so it must not outlive the object.
    engine_.RemoveHook(hook_);
}

void ScriptedInput::CheckFrame(std::uint64_t frame, const InputScriptEvent& event) const {
    // The event needs a frame still to come: during frame 5 the earliest accepted is 6. Frame 0 is
    // always refused.
    const std::uint64_t current = engine_.GetTime().frameCount;
    if (frame <= current)
        throw InputScriptError(Where(event, frame) + ": frame " + std::to_string(frame) +
                               " has already begun (the next frame is " + std::to_string(current + 1) + ")");
}

Vector2 ScriptedInput::Pixels(const InputScriptEvent& event) const {
    if (event.place != InputScriptEvent::Place::Normalized) return event.position;
    // The size is read when the event plays, not when it is queued, so a resize in between counts.
    // On a 1280 x 720 screen, (0.5, 0.25) becomes (640, 180).
    const Vector2 screen = pointers_.ScreenSize();
    return {event.position.x * screen.x, event.position.y * screen.y};
}

void ScriptedInput::CheckTime(double seconds, const InputScriptEvent& event) const {
    const double now = engine_.GetTime().unscaledTime;
    const std::string where = event.where.empty() ? "scripted event at a time" : event.where;
    // NaN fails the comparison and so lands here too; isfinite then stops infinity, which would
    // never come due.
    if (!(seconds >= 0.0) || !std::isfinite(seconds))
        throw InputScriptError(where + ": time " + std::to_string(seconds) + " is not 0 or more seconds");
    // The current frame began at `now`: a time not after it would have played already.
    if (engine_.GetTime().frameCount > 0 && seconds <= now)
        throw InputScriptError(where + ": time " + std::to_string(seconds) + " s has already passed (it is " +
                               std::to_string(now) + " s)");
}

void ScriptedInput::AtTime(double seconds, InputScriptEvent event) {
    CheckTime(seconds, event);
    // Must come before the event is moved from. It throws for an event that cannot be played,
    // which leaves the queue untouched; the control it finds is kept for playing.
    auto control = CheckInputScriptEvent(event);
    timed_.emplace(seconds, Scheduled{std::move(event), std::move(control)});
}

void ScriptedInput::At(std::uint64_t frame, InputScriptEvent event) {
    CheckFrame(frame, event);
    auto control = CheckInputScriptEvent(event);
    pending_.emplace(frame, Scheduled{std::move(event), std::move(control)});
}

void ScriptedInput::Add(const std::vector<InputScriptEntry>& entries) {
    // All or nothing: a script that fails half-way would leave keys pressed forever.
    std::vector<std::pair<const InputScriptEntry*, Scheduled>> checked;
    std::string problems;
    for (const InputScriptEntry& entry : entries) {
        // Catching per entry lets one throw report the problems of the whole script, one per line.
        try {
            if (entry.time)
                CheckTime(*entry.time, entry.event);
            else
                CheckFrame(entry.frame, entry.event);
            checked.emplace_back(&entry, Scheduled{entry.event, CheckInputScriptEvent(entry.event)});
        } catch (const InputScriptError& e) {
            problems += (problems.empty() ? "" : "\n") + std::string(e.what());
        }
    }
    if (!problems.empty()) throw InputScriptError(problems);
    // The queues are first touched here, once no entry has failed. Inserting in script order keeps
    // entries with equal keys in that order.
    for (auto& [entry, s] : checked) {
        if (entry->time)
            timed_.emplace(*entry->time, std::move(s));
        else
            pending_.emplace(entry->frame, std::move(s));
    }
}

void ScriptedInput::Load(const std::filesystem::path& path) {
    Add(LoadInputScriptFile(path));
}

void ScriptedInput::Play() {
    const std::uint64_t frame = engine_.GetTime().frameCount;
    const double now = engine_.GetTime().unscaledTime;
    // Due timed events join this frame's, after those it was given by number (a multimap keeps equal keys in order).
    while (!timed_.empty() && timed_.begin()->first <= now) {
        // Keyed to the current frame whatever their time was: with `now` at 0.52, events at 0.50
        // and 0.51 both play in this frame, the earlier one first.
        pending_.emplace(frame, std::move(timed_.begin()->second));
        timed_.erase(timed_.begin());
    }
    while (!pending_.empty() && pending_.begin()->first <= frame) {
        // The event leaves the queue before it is applied, because Apply may insert a release into
        // the same map. The loop then looks at the first entry afresh.
        const Scheduled s = std::move(pending_.begin()->second);
        pending_.erase(pending_.begin());
        Apply(frame, s);
    }
}

void ScriptedInput::Apply(std::uint64_t frame, const Scheduled& s) {
    const InputScriptEvent& e = s.event;
    switch (e.kind) {
    case Kind::Press:
    case Kind::Release:
    case Kind::Hold:
    case Kind::Set:
    case Kind::Click:
        // An event without a control names an input action instead.
        if (s.control)
            ApplyControl(s, e.kind != Kind::Release);
        else
            ApplyAction(s);
        if (e.kind == Kind::Hold || e.kind == Kind::Click) {
            // The copy keeps the control and the place, so a click at a position is also released
            // at that position.
            Scheduled release = s;
            release.event.kind = Kind::Release;
            release.event.value = {};
            release.event.where =
                Where(e, frame) + (e.kind == Kind::Click ? " (end of the click)" : " (end of the hold)");
            // A hold of 3 frames played in frame 10 is released at the start of frame 13, so it is
            // down in 10, 11 and 12. Events already queued for frame 13 play before this release.
            pending_.emplace(frame + static_cast<std::uint64_t>(e.frames), std::move(release));
        }
        break;
    case Kind::TouchBegin:
        pointers_.BeginTouch(e.finger, Pixels(e));
        break;
    case Kind::TouchMove:
        pointers_.MoveTouch(e.finger, Pixels(e));
        break;
    case Kind::TouchEnd:
        // The event's own position is not used: the touch ends where the finger was last.
        pointers_.EndTouch(e.finger);
        break;
    case Kind::Quit:
        engine_.RequestQuit();
        break;
    }
}

void ScriptedInput::ApplyControl(const Scheduled& s, bool down) {
    const InputControl& c = *s.control;
    // Read on demand, since std::get throws when the variant holds another type and button events
    // need no value. Sources that take a value ignore `down`.
    const auto vector = [&] { return std::get<Vector2>(s.event.value); };
    const auto number = [&] { return std::get<float>(s.event.value); };
    using Source = InputControl::Source;
    switch (c.GetSource()) {
    case Source::Key:
        devices_.SetKey(c.GetKey(), down);
        break;
    case Source::MouseButton:
        // Without a place the button changes where the mouse already is; with one, the mouse moves
        // there first.
        if (s.event.place == InputScriptEvent::Place::None)
            pointers_.SetMouseButton(static_cast<MouseButton>(c.Index()), down);
        else
            pointers_.SetMouseButton(static_cast<MouseButton>(c.Index()), down, Pixels(s.event));
        break;
    case Source::GamepadButton:
        devices_.SetGamepadButton(static_cast<GamepadButton>(c.Index()), down);
        break;
    case Source::TouchButton:
        touch_.SetButton(c.Name(), down);
        break;
    case Source::TouchKey:
        touch_.SetKey(c.GetKey(), down);
        break;
    case Source::MouseDelta:
        devices_.SetMouseDelta(vector());
        break;
    case Source::MouseScroll:
        devices_.SetMouseScroll(vector());
        break;
    case Source::MousePosition:
        // The value is taken as pixels as it stands; normalized scaling applies to an event's
        // place, not to its value.
        pointers_.MoveMouse(vector());
        break;
    case Source::GamepadStick:
        devices_.SetStick(static_cast<GamepadStick>(c.Index()), vector());
        break;
    case Source::GamepadTrigger:
        devices_.SetTrigger(static_cast<GamepadTrigger>(c.Index()), number());
        break;
    case Source::TouchAxis:
        touch_.SetAxis(c.Name(), number());
        break;
    }
}

void ScriptedInput::ApplyAction(const Scheduled& s) {
    const InputScriptEvent& e = s.event;
    const InputSystem* system = engine_.FindService<InputSystem>();
    // No input system gives an empty list, which ends in the same error as an unknown name.
    const std::vector<InputAction*> actions = system ? system->FindActions(e.action) : std::vector<InputAction*>{};
    if (actions.empty()) {
        Log::Error("{0}: no loaded action asset has an action '{1}'", Where(e, engine_.GetTime().frameCount), e.action);
        ++failed_;
        return;
    }
    // Several loaded actions may share the name, and each gets the value. The try is inside the
    // loop so that one refusal does not keep the value from the rest; each refusal adds one to the
    // failed count.
    for (InputAction* action : actions) {
        try {
            // A release ignores any value. Otherwise an event without a value sets 1, as a fully
            // pressed button would.
            if (e.kind == Kind::Release)
                action->ClearSimulatedValue();
            else if (const auto* v = std::get_if<Vector2>(&e.value))
                action->SetSimulatedValue(*v);
            else if (const auto* f = std::get_if<float>(&e.value))
                action->SetSimulatedValue(*f);
            else
                action->SetSimulatedValue(1.0f);
        } catch (const std::invalid_argument& error) {
            Log::Error("{0}: {1}", Where(e, engine_.GetTime().frameCount), error.what());
            ++failed_;
        }
    }
}

bool LoadInputScript(Engine& engine, const std::filesystem::path& path, std::string& error) {
    try {
        // Only script errors become a false return; other exceptions pass through to the caller.
        engine.GetService<ScriptedInput>().Load(path);
        error.clear();
        return true;
    } catch (const InputScriptError& e) {
        error = e.what();
        return false;
    }
}

} // namespace engine
