/*
 * Builds scripted input events, checks them and reads whole scripts of them from JSON. Events come
 * either from the factory functions, which only fill in fields, or from ParseInputScript, which
 * reads each array item through ReadEvent. Both kinds are judged by the same
 * CheckInputScriptEvent, which throws at the first problem and hands back the parsed control when
 * there is one. The JSON side instead collects the problems of the whole text and throws them
 * together, so a script loads completely or not at all.
 */
#include "platform/input/InputScript.h"

#include "platform/input/InputControl.h"
#include "platform/input/InputErrors.h"
#include "platform/input/detail/JsonReport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

using detail::JsonChild;
using nlohmann::json;
using Kind = InputScriptEvent::Kind;

// The order must follow the enumerators of Kind, because KindName indexes this table by the enum
// value and ReadEvent casts a position in it back to a Kind.
constexpr std::array<std::string_view, 9> kindNames = {"press",     "release",  "hold", "set",  "touchBegin",
                                                       "touchMove", "touchEnd", "quit", "click"};

std::string_view KindName(Kind kind) {
    return kindNames[static_cast<std::size_t>(kind)];
}

// Kinds that act on a control or an action; the others, touches and quit, name neither.
bool Targets(Kind kind) {
    return kind == Kind::Press || kind == Kind::Release || kind == Kind::Hold || kind == Kind::Set ||
           kind == Kind::Click;
}

// Kinds that last a number of frames and so need a count of at least 1.
bool Held(Kind kind) {
    return kind == Kind::Hold || kind == Kind::Click;
}

/// Events that may be placed on the screen; `required` when they must be.
bool Placed(Kind kind, bool required = false) {
    // These three kinds make no sense without a place. Press, release and hold may have one, which
    // CheckControl then allows only for mouse buttons; a touchEnd has none.
    if (kind == Kind::TouchBegin || kind == Kind::TouchMove || kind == Kind::Click) return true;
    return !required && (kind == Kind::Press || kind == Kind::Release || kind == Kind::Hold);
}

[[noreturn]] void Fail(const InputScriptEvent& event, std::string_view field, const std::string& problem) {
    // A file's event reads "<file>: events[3].control: ..."; one made in code "scripted press event, control: ...".
    std::string where = event.where;
    if (where.empty())
        where = "scripted " + std::string(KindName(event.kind)) + " event" + (field.empty() ? "" : ", ");
    else if (!field.empty())
        where += ".";
    // With no field the colon follows the event directly, as in "scripted click event: ...".
    throw InputScriptError(where + std::string(field) + ": " + problem);
}

// Sets the three common fields and leaves the rest at their defaults, among them an empty where,
// by which Fail recognises an event made in code.
InputScriptEvent Make(Kind kind, std::string control, std::string action) {
    InputScriptEvent e;
    e.kind = kind;
    e.control = std::move(control);
    e.action = std::move(action);
    return e;
}

// Parses the event's control and checks that kind, value and place suit it. Called only when the
// control is not empty.
std::optional<InputControl> CheckControl(const InputScriptEvent& e) {
    // A lambda, because an InputControl cannot be default-constructed here and assigned later. It
    // also turns the parser's exception into an InputScriptError that names the event.
    InputControl control = [&] {
        try {
            return InputControl::Parse(e.control);
        } catch (const std::invalid_argument& error) {
            Fail(e, "control", error.what());
        }
    }();
    if (e.kind == Kind::Set) {
        if (control.IsButton())
            Fail(e, "control", "'" + e.control + "' is a key or button: press and release it instead");
        // A script sets both axes at once: "mouse/delta/x" is refused, and cutting at the last
        // slash lets the message suggest "mouse/delta".
        if (control.Component() >= 0)
            Fail(e, "control", "set the whole of '" + e.control.substr(0, e.control.rfind('/')) + "' with [x, y]");
        const bool vector = control.Kind() == InputValueKind::Vector2;
        if (std::holds_alternative<std::monostate>(e.value))
            Fail(e, "value",
                 "missing (a " + std::string(vector ? "[x, y] pair" : "number") + " for '" + e.control + "')");
        // Both sides must agree: "gamepad/leftStick" with 0.5 compares true with false and fails,
        // as does a trigger given [0, 1].
        if (vector != std::holds_alternative<Vector2>(e.value))
            Fail(e, "value", "'" + e.control + "' takes " + (vector ? "[x, y]" : "a number"));
    } else {
        if (!control.IsButton()) Fail(e, "control", "'" + e.control + "' is not a key or button: set it instead");
        if (!std::holds_alternative<std::monostate>(e.value)) Fail(e, "value", "a key or button takes no value");
    }
    // A click must name a mouse button even before its place is considered; a press, release or
    // hold must do so only when it has a place.
    if ((e.kind == Kind::Click || e.place != InputScriptEvent::Place::None) &&
        control.GetSource() != InputControl::Source::MouseButton)
        Fail(e, "control", "'" + e.control + "' is not a mouse button: only those are pressed at a screen position");
    return control;
}

// Checks that an event has a place exactly when its kind needs or allows one, and that the numbers
// are usable. Pixel positions need only be finite, while fractions must also lie in 0..1, both
// ends included.
void CheckPlace(const InputScriptEvent& e) {
    using Place = InputScriptEvent::Place;
    const char* field = e.place == Place::Normalized ? "normalizedPosition" : "position";
    if (e.place == Place::None) {
        if (Placed(e.kind, true)) Fail(e, "position", "missing (a screen position is needed)");
        return;
    }
    if (!Placed(e.kind)) Fail(e, field, "a " + std::string(KindName(e.kind)) + " has no screen position");
    // This has to come before the range test, since NaN is neither below 0 nor above 1 and would
    // pass it.
    if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) Fail(e, field, "the position is not finite");
    if (e.place == Place::Normalized &&
        (e.position.x < 0.0f || e.position.x > 1.0f || e.position.y < 0.0f || e.position.y > 1.0f))
        Fail(e, field,
             "fractions of the screen lie in 0..1, found [" + std::to_string(e.position.x) + ", " +
                 std::to_string(e.position.y) + "]");
}

} // namespace

// ---------------------------------------------------------------- events made in code

InputScriptEvent InputScriptEvent::Press(std::string control) {
    // Like the other factories it checks nothing: a bad path shows up only when the event goes
    // through CheckInputScriptEvent.
    return Make(Kind::Press, std::move(control), {});
}
InputScriptEvent InputScriptEvent::Release(std::string control) {
    return Make(Kind::Release, std::move(control), {});
}
InputScriptEvent InputScriptEvent::Hold(std::string control, int frames) {
    InputScriptEvent e = Make(Kind::Hold, std::move(control), {});
    e.frames = frames;
    return e;
}
InputScriptEvent InputScriptEvent::Set(std::string control, float value) {
    InputScriptEvent e = Make(Kind::Set, std::move(control), {});
    e.value = value;
    return e;
}
InputScriptEvent InputScriptEvent::Set(std::string control, Vector2 value) {
    InputScriptEvent e = Make(Kind::Set, std::move(control), {});
    e.value = value;
    return e;
}
InputScriptEvent InputScriptEvent::PressAction(std::string action) {
    // The action variants leave the control empty, as the check accepts exactly one of the two
    // names.
    return Make(Kind::Press, {}, std::move(action));
}
InputScriptEvent InputScriptEvent::ReleaseAction(std::string action) {
    return Make(Kind::Release, {}, std::move(action));
}
InputScriptEvent InputScriptEvent::HoldAction(std::string action, int frames) {
    InputScriptEvent e = Make(Kind::Hold, {}, std::move(action));
    e.frames = frames;
    return e;
}
InputScriptEvent InputScriptEvent::SetAction(std::string action, float value) {
    InputScriptEvent e = Make(Kind::Set, {}, std::move(action));
    e.value = value;
    return e;
}
InputScriptEvent InputScriptEvent::SetAction(std::string action, Vector2 value) {
    InputScriptEvent e = Make(Kind::Set, {}, std::move(action));
    e.value = value;
    return e;
}
InputScriptEvent InputScriptEvent::Click(Vector2 position, Place place, std::string control, int frames) {
    InputScriptEvent e = Make(Kind::Click, std::move(control), {});
    e.position = position;
    e.place = place;
    e.frames = frames;
    return e;
}
InputScriptEvent InputScriptEvent::TouchBegin(int finger, Vector2 position, Place place) {
    InputScriptEvent e = Make(Kind::TouchBegin, {}, {});
    e.finger = finger;
    e.position = position;
    e.place = place;
    return e;
}
InputScriptEvent InputScriptEvent::TouchMove(int finger, Vector2 position, Place place) {
    // Takes the fields of a touchBegin, since both kinds carry a finger and a place, and changes
    // only the kind.
    InputScriptEvent e = TouchBegin(finger, position, place);
    e.kind = Kind::TouchMove;
    return e;
}
InputScriptEvent InputScriptEvent::TouchEnd(int finger) {
    InputScriptEvent e = Make(Kind::TouchEnd, {}, {});
    e.finger = finger;
    return e;
}
InputScriptEvent InputScriptEvent::Quit() {
    return Make(Kind::Quit, {}, {});
}

// Returns the parsed control of an event that names one, so the caller need not parse it again. An
// event that names an action, a touch or a quit gives nullopt; that is a valid result, as problems
// are thrown.
std::optional<InputControl> CheckInputScriptEvent(const InputScriptEvent& e) {
    if (Held(e.kind) && e.frames < 1)
        Fail(e, "frames",
             "a " + std::string(KindName(e.kind)) + " lasts at least 1 frame, found " + std::to_string(e.frames));
    CheckPlace(e);
    // Touches and quit are finished here, for they have no control, action or value to check.
    if (!Targets(e.kind)) return std::nullopt;
    // Tested before the general rule below so that a click without a control gets a message that
    // fits it. A click with both names passes this test and fails the next.
    if (e.kind == Kind::Click && e.control.empty())
        Fail(e, "", "a click names a mouse button \"control\" (\"mouse/left\" when absent), not an action");
    // The two sides are equal when both names are empty or both are given, and either case is an
    // error.
    if (e.control.empty() == e.action.empty())
        Fail(e, "", std::string("a ") + std::string(KindName(e.kind)) + " names either a \"control\" or an \"action\"");
    if (!e.control.empty()) return CheckControl(e);
    if (e.place != InputScriptEvent::Place::None)
        Fail(e, e.place == InputScriptEvent::Place::Normalized ? "normalizedPosition" : "position",
             "only a mouse button \"control\" is pressed at a screen position, not an action");
    // Only the presence of a value is checked. Whether the action wants a number or a pair is not
    // known from the event alone, so both pass.
    if (e.kind == Kind::Set && std::holds_alternative<std::monostate>(e.value))
        Fail(e, "value", "missing (a number or [x, y] for action '" + e.action + "')");
    // A press or hold of an action may carry a value, unlike one of a control; only a release may
    // not.
    if (e.kind == Kind::Release && !std::holds_alternative<std::monostate>(e.value))
        Fail(e, "value", "a release takes no value");
    return std::nullopt;
}

// ---------------------------------------------------------------- JSON

namespace {

/// Reads "position" (pixels) or "normalizedPosition" (fractions of the screen): one of them where the event needs
/// a place, at most one where it may have one.
void ReadPlace(detail::JsonReport& report, const json& value, const std::string& path, InputScriptEvent& e) {
    using Place = InputScriptEvent::Place;
    const json* pixels = report.Field(value, path, "position", false);
    const json* fraction = report.Field(value, path, "normalizedPosition", false);
    if (pixels && fraction) {
        report.Error(JsonChild(path, "normalizedPosition"), "give either \"position\" or \"normalizedPosition\"");
        return;
    }
    if (!pixels && !fraction) {
        // For press, release and hold a missing place is fine and e.place stays None.
        if (Placed(e.kind, true))
            report.Error(JsonChild(path, "position"),
                         "missing (screen pixels [x, y], or \"normalizedPosition\" [0..1, 0..1] instead)");
        return;
    }
    const bool normalized = fraction != nullptr;
    if (auto position = report.ToVector2(normalized ? *fraction : *pixels,
                                         JsonChild(path, normalized ? "normalizedPosition" : "position"))) {
        e.position = *position;
        e.place = normalized ? Place::Normalized : Place::Pixels;
    }
}

/// Reads when the event plays: a "frame", or a "time" in seconds instead.
void ReadWhen(detail::JsonReport& report, const json& value, const std::string& path, InputScriptEntry& entry) {
    // A "time" takes precedence: the frame is then not read at all, and giving both is reported.
    if (value.contains("time")) {
        if (value.contains("frame")) report.Error(JsonChild(path, "time"), "give either \"frame\" or \"time\"");
        const auto time = report.Number(value, path, "time", true);
        // Written as a negated condition so that NaN, for which every comparison is false, is
        // rejected too.
        if (time && !(*time >= 0.0 && std::isfinite(*time)))
            report.Error(JsonChild(path, "time"), "seconds since start-up, 0 or more, found " + std::to_string(*time));
        else if (time)
            entry.time = *time;
        return;
    }
    if (!value.contains("frame")) {
        report.Error(JsonChild(path, "frame"), "missing (a frame number, or a \"time\" in seconds instead)");
        return;
    }
    const auto frame = report.Integer(value, path, "frame", true);
    if (frame && *frame < 1)
        report.Error(JsonChild(path, "frame"), "frames count from 1, found " + std::to_string(*frame));
    // Only a positive number is cast, because -3 would wrap round to a huge unsigned frame.
    // Anything else leaves 0, which is no valid frame as they count from 1.
    entry.frame = frame && *frame > 0 ? static_cast<std::uint64_t>(*frame) : 0;
}

// Reads one item of the events array. Returns nullopt when the item has a problem, after adding it
// to the report, so that the caller can go on with the next item.
std::optional<InputScriptEntry> ReadEvent(detail::JsonReport& report, const json& value, const std::string& path) {
    if (!value.is_object()) {
        report.CheckObject(value, path, {});
        return std::nullopt;
    }
    // The report is shared by the whole script, so the count at the start is what separates this
    // event's problems from those of earlier ones.
    const std::size_t before = report.Count();
    InputScriptEntry entry;
    InputScriptEvent& e = entry.event;
    // Set before anything can fail, since Fail puts it in front of its message, as in "demo.json:
    // events[3].control: ...".
    e.where = report.File() + ": " + path;
    // Read before the type, so that a bad frame is still reported when the type is unknown and
    // reading stops there.
    ReadWhen(report, value, path, entry);
    const auto type = report.String(value, path, "type", true);
    if (!type) return std::nullopt;
    const auto kind = std::find(kindNames.begin(), kindNames.end(), *type);
    if (kind == kindNames.end()) {
        report.Error(JsonChild(path, "type"), "unknown event type \"" + *type +
                                                  "\" (expected press, release, hold, set, click, touchBegin, "
                                                  "touchMove, touchEnd or quit)");
        return std::nullopt;
    }
    e.kind = static_cast<Kind>(kind - kindNames.begin());
    const bool touch = e.kind == Kind::TouchBegin || e.kind == Kind::TouchMove || e.kind == Kind::TouchEnd;
    // The permitted keys grow with the kind. A touchEnd ends up with frame, time, type and finger;
    // a hold with frame, time, type, control, action, value, frames and the two position keys.
    std::vector<std::string_view> allowed{"frame", "time", "type"};
    if (Targets(e.kind)) allowed.push_back("control");
    if (Targets(e.kind) && e.kind != Kind::Click) allowed.insert(allowed.end(), {"action", "value"});
    if (Held(e.kind)) allowed.push_back("frames");
    if (touch) allowed.push_back("finger");
    if (Placed(e.kind)) allowed.insert(allowed.end(), {"position", "normalizedPosition"});
    report.CheckObject(value, path, allowed);

    if (Targets(e.kind)) {
        // Only a click has a default button. For the other kinds an absent control stays empty,
        // which the final check takes to mean that an action must be named.
        e.control = report.String(value, path, "control", false).value_or(e.kind == Kind::Click ? "mouse/left" : "");
        e.action = report.String(value, path, "action", false).value_or("");
        if (const json* v = report.Field(value, path, "value", false)) {
            if (v->is_number())
                e.value = v->get<float>();
            else if (auto vector = report.ToVector2(*v, JsonChild(path, "value")))
                e.value = *vector;
        }
    }
    if (Held(e.kind)) {
        // A hold must state its length, while a click without one lasts 1 frame.
        const auto frames = report.Integer(value, path, "frames", e.kind == Kind::Hold);
        // Compared in the wide integer type before the cast to int, which could otherwise change a
        // large count into a different one.
        if (frames && (*frames < 1 || *frames > std::numeric_limits<int>::max()))
            report.Error(JsonChild(path, "frames"),
                         "a " + *type + " lasts at least 1 frame, found " + std::to_string(*frames));
        else
            e.frames = static_cast<int>(frames.value_or(1));
    }
    if (touch) {
        const auto finger = report.Integer(value, path, "finger", true);
        // Any int will do as a finger id, negative ones included; only values that do not fit are
        // refused.
        if (finger && (*finger < std::numeric_limits<int>::min() || *finger > std::numeric_limits<int>::max()))
            report.Error(JsonChild(path, "finger"), "finger id " + std::to_string(*finger) + " is out of range");
        else if (finger)
            e.finger = static_cast<int>(*finger);
    }
    if (Placed(e.kind)) ReadPlace(report, value, path, e);
    // The combined check runs only on an event that was read without problems; otherwise a field
    // already reported would be reported again as missing.
    if (report.Count() != before) return std::nullopt;
    try {
        CheckInputScriptEvent(e);
    } catch (const InputScriptError& error) {
        report.Add(error.what()); // already names the file and the event's path
        return std::nullopt;
    }
    return entry;
}

// Packs the collected problems into one exception, a line each, without a trailing newline.
[[noreturn]] void Throw(const std::vector<std::string>& errors) {
    std::string text;
    for (const std::string& line : errors)
        text += (text.empty() ? "" : "\n") + line;
    throw InputScriptError(text);
}

} // namespace

// The source is used only to name the script in messages. Entries come back in the order of the
// text and are not sorted by frame or time.
std::vector<InputScriptEntry> ParseInputScript(std::string_view text, const std::string& source) {
    std::vector<std::string> errors;
    detail::JsonReport report(source, errors);
    std::vector<InputScriptEntry> entries;
    const auto root = report.Parse(text);
    if (root && report.CheckObject(*root, "", {"events"})) {
        if (const json* events = report.Array(*root, "", "events", true)) {
            // A bad item does not stop the loop, so one run reports the problems of all events.
            for (std::size_t i = 0; i < events->size(); ++i)
                if (auto entry = ReadEvent(report, (*events)[i], detail::JsonItem("events", i)))
                    entries.push_back(std::move(*entry));
        }
    }
    // A single problem rejects the whole script, even though the good events have been gathered by
    // now.
    if (!errors.empty()) Throw(errors);
    return entries;
}

// The path serves as the source name, so reading and parsing problems both begin with the file.
std::vector<InputScriptEntry> LoadInputScriptFile(const std::filesystem::path& path) {
    std::vector<std::string> errors;
    detail::JsonReport report(path.string(), errors);
    const auto text = report.ReadFile(path);
    // The report writes into this list, so the reason for the failed read is what gets thrown.
    if (!text) Throw(errors);
    return ParseInputScript(*text, path.string());
}

} // namespace engine
