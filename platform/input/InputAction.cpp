/*
 * Turns the control values read once per frame into phase changes and callbacks. Update samples
 * the value, derives the pressed flags from it and hands over to the step for the action's type,
 * which compares the new state with the previous one and calls Fire for each change. Fire stores
 * the new phase first and then runs the callbacks with a context that holds copies of the value
 * and times. Callbacks run inside Update or Disable and may themselves enable or disable the
 * action, so code that follows a Fire has to look at phase_ again before it goes on.
 */
#include "platform/input/InputAction.h"

#include "platform/core/Guard.h"
#include "platform/input/InputActionMap.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Frame times are sums of float frame lengths; a hold of exactly N frames must not miss by a rounding error.
constexpr double holdTolerance = 1e-6;

// Exact comparison on purpose of the phase rules: the smallest non-zero value already counts as
// having left zero, and -0.0 still counts as zero.
bool IsZero(Vector2 v) {
    return v.x == 0.0f && v.y == 0.0f;
}
bool Same(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

// Uses the bare name because it serves the constructor, where the action has no map yet.
[[noreturn]] void Reject(const std::string& name, const std::string& problem) {
    throw std::invalid_argument("input action '" + name + "': " + problem);
}

} // namespace

// The views point at string literals, so they stay valid for the whole run; a value outside the
// enum gives an empty view.
std::string_view InputActionTypeName(InputActionType type) {
    switch (type) {
    case InputActionType::Button:
        return "Button";
    case InputActionType::Value:
        return "Value";
    case InputActionType::PassThrough:
        return "PassThrough";
    }
    return "";
}

std::string_view InputActionPhaseName(InputActionPhase phase) {
    switch (phase) {
    case InputActionPhase::Disabled:
        return "Disabled";
    case InputActionPhase::Waiting:
        return "Waiting";
    case InputActionPhase::Started:
        return "Started";
    case InputActionPhase::Performed:
        return "Performed";
    case InputActionPhase::Canceled:
        return "Canceled";
    }
    return "";
}

// ---------------------------------------------------------------- context and event

Vector2 InputAction::CallbackContext::CheckedValue(InputValueKind asked) const {
    // kind_ and value_ were copied by Fire, so a context keeps the value of its phase change even
    // if the action has since been disabled. A context without an action is named "?" in the
    // message.
    if (asked != kind_)
        throw std::invalid_argument("input action '" + (action ? action->FullName() : std::string("?")) + "' gives " +
                                    std::string(InputValueKindName(kind_)) + ", not " +
                                    std::string(InputValueKindName(asked)));
    return value_;
}

InputAction::Event::Id InputAction::Event::Add(Callback callback) {
    // Ids count up from 1 and are not reused after a removal, so a stale id cannot match a newer
    // callback.
    const Id id = nextId_++;
    callbacks_.emplace_back(id, std::move(callback));
    return id;
}

bool InputAction::Event::Remove(Id id) {
    return std::erase_if(callbacks_, [id](const auto& entry) { return entry.first == id; }) > 0;
}

void InputAction::Event::Invoke(const CallbackContext& context) const {
    // Callbacks may add or remove callbacks: walk a snapshot of the ids, skipping any removed meanwhile.
    std::vector<Id> ids;
    // Callbacks added during this call are not in the snapshot and first run at the next Invoke.
    ids.reserve(callbacks_.size());
    for (const auto& entry : callbacks_)
        ids.push_back(entry.first);
    for (const Id id : ids) {
        const auto it =
            std::find_if(callbacks_.begin(), callbacks_.end(), [id](const auto& e) { return e.first == id; });
        if (it == callbacks_.end()) continue;
        const Callback callback = it->second; // the list may change while it runs
        Guarded(
            [&] {
                return Log::Format("Input action '{0}' {1} callback", context.action->FullName(),
                                   InputActionPhaseName(context.phase));
            },
            [&] { callback(context); });
    }
}

// ---------------------------------------------------------------- action

InputAction::InputAction(std::string name, InputActionType type, InputValueKind valueKind, InputInteraction interaction,
                         std::vector<InputBinding> bindings)
    : name_(std::move(name)), type_(type), valueKind_(valueKind), interaction_(interaction),
      bindings_(std::move(bindings)) {
    // The checks read the members, since the parameters have already been moved from. A throw here
    // means no action comes into being.
    if (name_.empty()) Reject(name_, "an action needs a name");
    if (name_.find('/') != std::string::npos)
        Reject(name_, "a name may not contain '/' (it separates the map from the action)");
    if (type_ == InputActionType::Button && valueKind_ != InputValueKind::Axis)
        Reject(name_, "a Button gives an Axis, not a Vector2");
    if (interaction_.kind == InputInteractionKind::Hold) {
        if (type_ != InputActionType::Button)
            Reject(name_, "a hold needs a Button action, not " + std::string(InputActionTypeName(type_)));
        // The finite test is needed beside the range test: NaN <= 0 is false, so NaN would
        // otherwise pass.
        if (!std::isfinite(interaction_.holdDuration) || interaction_.holdDuration <= 0.0f)
            Reject(name_,
                   "hold duration " + std::to_string(interaction_.holdDuration) + " s must be a finite number above 0");
    } else {
        // A press reports a hold duration of 0 whatever the caller passed in.
        interaction_.holdDuration = 0.0f;
    }
    // An empty binding list passes; such an action can still be driven by a simulated value.
    for (const InputBinding& b : bindings_)
        if (b.ValueKind() != valueKind_)
            Reject(name_, "binding '" + b.Controls().front().Path() + "' gives " +
                              std::string(InputValueKindName(b.ValueKind())) + " but the action reads " +
                              std::string(InputValueKindName(valueKind_)));
}

std::string InputAction::FullName() const {
    return map_ ? map_->Name() + "/" + name_ : name_;
}

Vector2 InputAction::CheckedValue(InputValueKind asked) const {
    if (asked != valueKind_)
        throw std::invalid_argument(
            "input action '" + FullName() + "' gives " + std::string(InputValueKindName(valueKind_)) + "; read it as " +
            std::string(InputValueKindName(valueKind_)) + ", not " + std::string(InputValueKindName(asked)));
    return value_;
}

void InputAction::SetSimulatedValue(float value) {
    if (valueKind_ != InputValueKind::Axis)
        throw std::invalid_argument("input action '" + FullName() + "' gives a Vector2; simulate it with a Vector2");
    // An Axis lives in x with y at 0, which is where ReadActionValue looks for a float. The value
    // takes effect at the next Update and survives Disable and Enable, which leave simulated_
    // alone.
    simulated_ = Vector2(value, 0.0f);
}

void InputAction::SetSimulatedValue(Vector2 value) {
    if (valueKind_ != InputValueKind::Vector2)
        throw std::invalid_argument("input action '" + FullName() + "' gives an Axis; simulate it with a float");
    simulated_ = value;
}

void InputAction::Enable() {
    // Enabling twice must not reset a press that is under way.
    if (enabled_) return;
    enabled_ = true;
    phase_ = InputActionPhase::Waiting;
    value_ = Vector2::Zero();
    // Clearing pressed_ means a control already held down when the action is enabled counts as a
    // new press at the next Update.
    pressed_ = pressedThisFrame_ = releasedThisFrame_ = triggered_ = false;
}

void InputAction::Disable() {
    if (!enabled_) return;
    // Must be cleared before Fire, which picks Disabled over Waiting as the phase after canceled
    // by looking at enabled_.
    enabled_ = false;
    // Taken before the state is reset. The canceled callbacks then read a zero value, and their
    // time is that of the last Update, as no frame is passed in here.
    const bool underWay = UnderWay();
    value_ = Vector2::Zero();
    pressed_ = pressedThisFrame_ = releasedThisFrame_ = triggered_ = false;
    if (underWay)
        Fire(InputActionPhase::Canceled);
    else
        phase_ = InputActionPhase::Disabled;
}

Vector2 InputAction::Sample(const InputFrame& frame) const {
    // Several controls at once (a key and a stick): the one pushed furthest drives the action.
    Vector2 best = simulated_.value_or(Vector2::Zero());
    // The comparison is strict, so on a tie the simulated value or the earlier binding stays. With
    // a simulated 0.5 and a binding at -0.8, 0.64 beats 0.25 and the action reads -0.8: the sign
    // is kept, only the size is compared.
    for (const InputBinding& b : bindings_) {
        const Vector2 v = b.Read(frame.devices, frame.touch);
        if (v.SqrMagnitude() > best.SqrMagnitude()) best = v;
    }
    return best;
}

void InputAction::Update(const InputFrame& frame) {
    // Cleared ahead of the enabled check so that these flags last no longer than one frame.
    pressedThisFrame_ = releasedThisFrame_ = triggered_ = false;
    time_ = frame.time;
    if (!enabled_) return;
    const Vector2 previous = value_;
    value_ = Sample(frame);
    const bool wasPressed = pressed_;
    // Squares are compared to spare a square root, and direction does not matter: -0.6 gives 0.36,
    // at least 0.25, so it is pressed; 0.4 gives 0.16 and is not.
    pressed_ = value_.SqrMagnitude() >= pressPoint * pressPoint;
    pressedThisFrame_ = pressed_ && !wasPressed;
    releasedThisFrame_ = !pressed_ && wasPressed;
    switch (type_) {
    case InputActionType::Button:
        UpdateButton();
        break;
    case InputActionType::Value:
        UpdateValue(previous);
        break;
    case InputActionType::PassThrough:
        UpdatePassThrough(previous);
        break;
    }
}

// A callback may disable (or disable and re-enable) the action; each step checks the phase it expects, so
// nothing is sent for a press that a callback has already ended.
void InputAction::UpdateButton() {
    if (pressedThisFrame_) {
        startTime_ = time_;
        Fire(InputActionPhase::Started);
        if (interaction_.kind == InputInteractionKind::Press && phase_ == InputActionPhase::Started)
            Fire(InputActionPhase::Performed);
    }
    // The Started check makes a hold perform once per press. With a hold of 0.5 s pressed at 2.0,
    // a frame at 2.4999998 has 0.4999998 elapsed; the tolerance lifts that to 0.5000008 and the
    // hold performs. In the release frame pressed_ is false, so a hold that has not performed by
    // then is canceled.
    if (interaction_.kind == InputInteractionKind::Hold && pressed_ && phase_ == InputActionPhase::Started &&
        time_ - startTime_ + holdTolerance >= interaction_.holdDuration)
        Fire(InputActionPhase::Performed);
    if (releasedThisFrame_ && UnderWay()) Fire(InputActionPhase::Canceled);
}

// Going 0, 0.3, 0.7, 0.7, 0 over successive frames sends started and performed, then performed,
// then nothing, then canceled. pressPoint plays no part here.
void InputAction::UpdateValue(Vector2 previous) {
    if (Same(previous, value_)) return;
    if (IsZero(previous)) {
        startTime_ = time_;
        Fire(InputActionPhase::Started);
        // A started callback may have disabled the action, in which case the phase is no longer
        // Started and performed is not sent.
        if (phase_ == InputActionPhase::Started) Fire(InputActionPhase::Performed);
    } else if (!IsZero(value_)) {
        if (UnderWay()) Fire(InputActionPhase::Performed);
    } else if (UnderWay()) {
        Fire(InputActionPhase::Canceled);
    }
}

void InputAction::UpdatePassThrough(Vector2 previous) {
    if (Same(previous, value_)) return;
    // Later changes keep this start time, so a value that leaves zero at 2.0 and returns at 3.5
    // reports a duration of 1.5 on its last performed.
    if (IsZero(previous)) startTime_ = time_;
    Fire(InputActionPhase::Performed);
    // Back at zero nothing is under way, so a later Disable sends no canceled. The phase check
    // keeps a Disabled set by a callback from being overwritten.
    if (IsZero(value_) && phase_ == InputActionPhase::Performed) phase_ = InputActionPhase::Waiting;
}

void InputAction::Fire(InputActionPhase phase) {
    // Phase and triggered_ are set before the callbacks run, so a callback that queries the action
    // sees the state it is being told about.
    phase_ = phase;
    if (phase == InputActionPhase::Performed) triggered_ = true;
    CallbackContext context;
    context.action = this;
    context.phase = phase;
    context.time = time_;
    context.startTime = startTime_;
    context.duration = time_ - startTime_;
    context.interaction = interaction_.kind;
    context.holdDuration = interaction_.holdDuration;
    context.value_ = value_;
    context.kind_ = valueKind_;
    const Event& event = phase == InputActionPhase::Started     ? started
                         : phase == InputActionPhase::Performed ? performed
                                                                : canceled;
    event.Invoke(context);
    // Canceled ends the interaction, unless a callback already moved the action on (disabled or re-enabled it).
    if (phase == InputActionPhase::Canceled && phase_ == InputActionPhase::Canceled)
        phase_ = enabled_ ? InputActionPhase::Waiting : InputActionPhase::Disabled;
}

} // namespace engine
