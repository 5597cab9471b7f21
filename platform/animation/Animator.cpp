/*
 * Drives one animator, from binding a controller and avatar to posing bones, moving the object and
 * calling user code. Public calls first go through EnsureBound where they need bound data, which
 * builds the private Runtime on demand, and then work on its parameters, layer players, pose
 * evaluator and IK solver. Sample advances the players, blends the pose, handles root motion and
 * fires events, in that order, and SolveIK must follow it because it adjusts the sampled bones.
 * Callbacks run in the middle of these steps, so a rebind asked for during an evaluation is put
 * off until it ends.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/AnimationEvent.h"
#include "platform/animation/AnimationEventDispatcher.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorParameters.h"
#include "platform/animation/IAnimatorMoveReceiver.h"
#include "platform/animation/PoseEvaluator.h"
#include "platform/animation/StateMachinePlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Behaviours = std::vector<std::unique_ptr<StateMachineBehaviour>>;

/// Runs user code; an exception is logged, never passed into the frame.
template <class F> void GuardedOn(const std::string& owner, const char* what, F&& f) {
    // The label is handed over as a callable, so this function formats no text itself.
    Guarded([&] { return Log::Format("{0} on '{1}'", what, owner); }, std::forward<F>(f));
}

} // namespace

/// Everything an animator derives from its controller and avatar when it binds.
struct Animator::Runtime final : StateMachinePlayer::Listener {
    explicit Runtime(Animator& a) : owner(a) {}

    Animator& owner;
    std::shared_ptr<const AnimatorController> controller;
    std::shared_ptr<const Avatar> avatar;
    // Set even when the controller is null, so an animator without one is not bound again on every
    // call.
    bool bound = false;
    // Remembers a Rebind that arrives during an evaluation, until an EnsureBound outside it can
    // carry it out.
    bool rebindRequested = false;
    // True while Sample or SolveIK is calling out; EnsureBound leaves the bound data alone
    // meanwhile.
    bool evaluating = false;
    // Raised by each Bind. Loops that call user code keep a copy and stop once it differs, because
    // the passes and behaviour lists they were walking have been rebuilt.
    unsigned generation = 0;
    AnimatorParameters parameters;
    std::vector<StateMachinePlayer> players;
    // Runs parallel to players: one weight per layer, in controller order.
    std::vector<float> layerWeights;
    PoseEvaluator pose;
    HumanoidIK ik;
    AnimationEventDispatcher events;
    AnimationEvent record;
    std::vector<std::vector<Behaviours>> stateBehaviours; // [layer][state]
    std::vector<Behaviours> machineBehaviours;            // [layer]
    // Emptied by Bind, so the same mistake is reported again after a rebind. Key 0 stands for the
    // missing controller.
    std::vector<int> reported;                            // parameter and state hashes complained about
    RootMotionDelta root;

    const std::string& Name() const { return owner.GetGameObject().GetName(); }

    /// True the first time `hash` is reported.
    bool FirstReport(int hash) {
        if (std::find(reported.begin(), reported.end(), hash) != reported.end()) return false;
        reported.push_back(hash);
        return true;
    }

    // A type that cannot be created is logged and left out, so the result may be shorter than
    // `entries` and must not be indexed by entry position.
    Behaviours MakeBehaviours(const std::vector<StateBehaviourEntry>& entries, const std::string& where) {
        Behaviours made;
        for (const StateBehaviourEntry& e : entries) {
            const std::string& n = e.type;
            if (auto b = StateMachineBehaviour::Create(n, e.settings.get()))
                made.push_back(std::move(b));
            else
                Log::Error("Animator on '{0}': controller '{1}', {2}: behaviours: no StateMachineBehaviour type "
                           "'{3}' is registered",
                           Name(), controller->name, where, n);
        }
        return made;
    }

    // Starts over from the owner's current fields. Instances and per-layer state from the previous
    // bind are destroyed, so pointers handed out by GetBehaviours end here.
    void Bind() {
        controller = owner.runtimeAnimatorController;
        avatar = owner.avatar;
        bound = true;
        rebindRequested = false;
        ++generation;
        players.clear();
        layerWeights.clear();
        stateBehaviours.clear();
        machineBehaviours.clear();
        events.Clear();
        reported.clear();
        root = {};
        Transform& self = owner.GetTransform();
        // Done before the controller check, so bone lookup works for an animator that has an
        // avatar but no controller.
        for (const std::string& w : ik.Bind(avatar.get(), self))
            Log::Warning("Animator on '{0}': {1}", Name(), w);
        // The per-layer vectors stay empty here and the old parameter values stay behind, but
        // ParameterIndex refuses access while there is no controller.
        if (!controller) return;
        parameters.Reset(*controller);
        players.resize(controller->layers.size());
        for (std::size_t l = 0; l < controller->layers.size(); ++l) {
            const AnimatorControllerLayer& layer = controller->layers[l];
            players[l].Reset(*controller, static_cast<int>(l));
            layerWeights.push_back(layer.defaultWeight);
            machineBehaviours.push_back(MakeBehaviours(layer.behaviours, "layer '" + layer.name + "'"));
            stateBehaviours.emplace_back();
            for (const AnimatorState& s : layer.states)
                stateBehaviours.back().push_back(
                    MakeBehaviours(s.behaviours, "layer '" + layer.name + "', state '" + s.name + "'"));
        }
        for (const std::string& w : pose.Bind(*controller, avatar.get(), self))
            Log::Warning("Animator on '{0}': controller '{1}': {2}", Name(), controller->name, w);
    }

    // Builds a snapshot for callbacks and getters. A negative state means none is playing and
    // gives a default info; otherwise length, speed multiplier and loop follow the parameter
    // values at this moment.
    AnimatorStateInfo Info(int layer, int state, float normalizedTime) const {
        AnimatorStateInfo info;
        if (!controller || state < 0) return info;
        const StateMachinePlayer& player = players[static_cast<std::size_t>(layer)];
        const AnimatorState& s = player.Layer().states[static_cast<std::size_t>(state)];
        info.fullPathHash = s.fullPathHash;
        info.shortNameHash = s.nameHash;
        info.normalizedTime = normalizedTime;
        info.length = player.StateLength(state, parameters);
        info.speed = s.speed;
        // A negative index means the state has no speed parameter, which gives the neutral
        // multiplier 1.
        info.speedMultiplier = s.speedParameterIndex >= 0 ? parameters.GetFloat(s.speedParameterIndex) : 1.0f;
        info.tagHash = s.tagHash;
        const StateMotion motion = EvaluateStateMotion(*controller, s, parameters);
        // A blend of several clips is judged by its first clip alone, and a state without clips
        // does not loop.
        info.loop = motion.count > 0 && controller->GetClips()[static_cast<std::size_t>(motion.clipIndex[0])]->loop;
        return info;
    }

    /// Calls `f(behaviour)` on the state's own behaviours, then on its state machine's.
    template <class F> void ForBehaviours(int layer, int state, const char* what, F&& f) {
        const unsigned gen = generation;
        auto& own = stateBehaviours[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)];
        // Each call has its own guard, so a behaviour that throws does not keep the ones after it
        // from running.
        for (std::size_t i = 0; i < own.size() && gen == generation; ++i)
            GuardedOn(Name(), what, [&] { f(*own[i]); });
        auto& machine = machineBehaviours[static_cast<std::size_t>(layer)];
        for (std::size_t i = 0; i < machine.size() && gen == generation; ++i)
            GuardedOn(Name(), what, [&] { f(*machine[i]); });
    }

    // The players call these listener methods from Update. The info is taken once before the
    // behaviours run, so they all see the same values even if one of them changes a parameter that
    // affects length or speed.
    void StateEntered(int layer, const StatePlayback& p) override {
        const AnimatorStateInfo info = Info(layer, p.state, p.normalizedTime);
        ForBehaviours(layer, p.state, "OnStateEnter",
                      [&](StateMachineBehaviour& b) { b.OnStateEnter(owner, info, layer); });
    }
    void StateUpdated(int layer, const StatePlayback& p) override {
        const AnimatorStateInfo info = Info(layer, p.state, p.normalizedTime);
        ForBehaviours(layer, p.state, "OnStateUpdate",
                      [&](StateMachineBehaviour& b) { b.OnStateUpdate(owner, info, layer); });
    }
    void StateExited(int layer, const StatePlayback& p) override {
        const AnimatorStateInfo info = Info(layer, p.state, p.normalizedTime);
        ForBehaviours(layer, p.state, "OnStateExit",
                      [&](StateMachineBehaviour& b) { b.OnStateExit(owner, info, layer); });
    }
    // Describes the layer's default state at time 0, the state the machine starts in.
    void MachineEntered(int layer) override {
        const AnimatorStateInfo info =
            Info(layer, players[static_cast<std::size_t>(layer)].Layer().defaultStateIndex, 0.0f);
        for (auto& b : machineBehaviours[static_cast<std::size_t>(layer)])
            GuardedOn(Name(), "OnStateMachineEnter", [&] { b->OnStateMachineEnter(owner, info, layer); });
    }
    void MachineExited(int layer, const StatePlayback& last) override {
        const AnimatorStateInfo info = Info(layer, last.state, last.normalizedTime);
        for (auto& b : machineBehaviours[static_cast<std::size_t>(layer)])
            GuardedOn(Name(), "OnStateMachineExit", [&] { b->OnStateMachineExit(owner, info, layer); });
    }

    /// Calls `f` for each state playing on `layer` (the current one, and the next one during a transition).
    template <class F> void ForPlaying(int layer, F&& f) {
        // The playbacks are copied before the first call, so what `f` does cannot change which
        // states are visited. While fading from state 2 to state 5, `f` gets 2 and then 5;
        // otherwise it gets 2 only.
        const StateMachinePlayer& player = players[static_cast<std::size_t>(layer)];
        const StatePlayback current = player.Current();
        const StatePlayback next = player.Next();
        const bool fading = player.InTransition();
        if (current.state >= 0) f(current);
        if (fading && next.state >= 0) f(next);
    }
};

// Only stores the back reference. Binding waits for the first EnsureBound, when the designer's
// fields and the bones below the object can be in place.
Animator::Animator() : rt_(std::make_unique<Runtime>(*this)) {}

// Defined here because destroying the unique_ptr needs the full Runtime, which the header only
// declares.
Animator::~Animator() = default;

// ---------------------------------------------------------------- binding

bool Animator::EnsureBound() const {
    // Const getters may bind too, since only the object behind rt_ changes. The test compares
    // pointers, not contents: assigning another controller or avatar is noticed at the next call,
    // while edits inside the same one need Rebind.
    Runtime& rt = *rt_;
    // Never rebind in the middle of an evaluation: the callbacks running now hold on to the bound data.
    if (!rt.evaluating &&
        (!rt.bound || rt.rebindRequested || rt.controller != runtimeAnimatorController || rt.avatar != avatar))
        rt.Bind();
    // Answers for the bound controller, which during an evaluation can still be the old one
    // although runtimeAnimatorController was reassigned.
    return rt.controller != nullptr;
}

// Inside a callback of an evaluation only the flag is set. SolveIK then skips its pass, and the
// next EnsureBound after the evaluation binds.
void Animator::Rebind() {
    rt_->rebindRequested = true;
    EnsureBound();
}

const std::vector<std::shared_ptr<const AnimationClip>>& Animator::GetClips() const {
    // The result is a reference, so the case without a controller needs an empty vector that
    // outlives the call.
    static const std::vector<std::shared_ptr<const AnimationClip>> none;
    return EnsureBound() ? rt_->controller->GetClips() : none;
}

std::vector<StateMachineBehaviour*> Animator::GetBehaviours() const {
    std::vector<StateMachineBehaviour*> out;
    // The result can be ignored: without a controller both behaviour vectors are empty and the
    // loop does nothing.
    EnsureBound();
    for (std::size_t l = 0; l < rt_->stateBehaviours.size(); ++l) {
        for (const Behaviours& state : rt_->stateBehaviours[l])
            for (const auto& b : state)
                out.push_back(b.get());
        for (const auto& b : rt_->machineBehaviours[l])
            out.push_back(b.get());
    }
    // The pointers are borrowed from the Runtime and last only until the next bind.
    return out;
}

// ---------------------------------------------------------------- parameters

int Animator::ParameterIndex(int id, std::string_view name, AnimatorControllerParameterType type,
                             const char* operation) const {
    // The common gate of the parameter accessors: it gives an index of the right type, or -1 after
    // logging. The complaint about a missing controller is shared by all operations, so a script
    // that sets parameters every frame logs it once per bind.
    if (!EnsureBound()) {
        if (rt_->FirstReport(0))
            Log::Error("Animator on '{0}': {1}: there is no controller", GetGameObject().GetName(), operation);
        return -1;
    }
    // Built only when an error is logged. The overloads taking a hash pass an empty name, so id 42
    // reads "with hash 42".
    auto label = [&] { return name.empty() ? "with hash " + std::to_string(id) : "'" + std::string(name) + "'"; };
    const int index = rt_->controller->FindParameter(id);
    if (index < 0) {
        if (rt_->FirstReport(id))
            Log::Error("Animator on '{0}': {1}: controller '{2}' has no parameter {3}", GetGameObject().GetName(),
                       operation, rt_->controller->name, label());
        return -1;
    }
    const AnimatorControllerParameterType actual = rt_->parameters.TypeOf(index);
    // Types must match exactly, with no conversion: GetFloat on an Int parameter is refused and
    // yields 0.
    if (actual != type) {
        if (rt_->FirstReport(id))
            Log::Error("Animator on '{0}': {1}: parameter {2} is of type {3}, not {4}", GetGameObject().GetName(),
                       operation, label(), ParameterTypeName(actual), ParameterTypeName(type));
        return -1;
    }
    return index;
}

namespace {
constexpr auto kFloat = AnimatorControllerParameterType::Float;
constexpr auto kInt = AnimatorControllerParameterType::Int;
constexpr auto kBool = AnimatorControllerParameterType::Bool;
constexpr auto kTrigger = AnimatorControllerParameterType::Trigger;
} // namespace

// Hashes the name on each call and keeps the text for error messages only. Callers that set a
// parameter often can store StringToHash's result and use the overload below.
void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = ParameterIndex(StringToHash(name), name, kFloat, "SetFloat"); i >= 0)
        rt_->parameters.SetFloat(i, value);
}
void Animator::SetFloat(int id, float value) {
    if (const int i = ParameterIndex(id, {}, kFloat, "SetFloat"); i >= 0) rt_->parameters.SetFloat(i, value);
}
// A refused read gives 0, which looks the same as a stored 0; HasParameter tells a missing
// parameter apart.
float Animator::GetFloat(std::string_view name) const {
    const int i = ParameterIndex(StringToHash(name), name, kFloat, "GetFloat");
    return i >= 0 ? rt_->parameters.GetFloat(i) : 0.0f;
}
float Animator::GetFloat(int id) const {
    const int i = ParameterIndex(id, {}, kFloat, "GetFloat");
    return i >= 0 ? rt_->parameters.GetFloat(i) : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = ParameterIndex(StringToHash(name), name, kInt, "SetInteger"); i >= 0)
        rt_->parameters.SetInt(i, value);
}
void Animator::SetInteger(int id, int value) {
    if (const int i = ParameterIndex(id, {}, kInt, "SetInteger"); i >= 0) rt_->parameters.SetInt(i, value);
}
int Animator::GetInteger(std::string_view name) const {
    const int i = ParameterIndex(StringToHash(name), name, kInt, "GetInteger");
    return i >= 0 ? rt_->parameters.GetInt(i) : 0;
}
int Animator::GetInteger(int id) const {
    const int i = ParameterIndex(id, {}, kInt, "GetInteger");
    return i >= 0 ? rt_->parameters.GetInt(i) : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = ParameterIndex(StringToHash(name), name, kBool, "SetBool"); i >= 0)
        rt_->parameters.SetBool(i, value);
}
void Animator::SetBool(int id, bool value) {
    if (const int i = ParameterIndex(id, {}, kBool, "SetBool"); i >= 0) rt_->parameters.SetBool(i, value);
}
bool Animator::GetBool(std::string_view name) const {
    const int i = ParameterIndex(StringToHash(name), name, kBool, "GetBool");
    return i >= 0 && rt_->parameters.GetBool(i);
}
bool Animator::GetBool(int id) const {
    const int i = ParameterIndex(id, {}, kBool, "GetBool");
    return i >= 0 && rt_->parameters.GetBool(i);
}
// A trigger is kept as a bool value, so setting it twice before a transition uses it counts once.
// The kTrigger check stops the call from touching a plain Bool of that name.
void Animator::SetTrigger(std::string_view name) {
    if (const int i = ParameterIndex(StringToHash(name), name, kTrigger, "SetTrigger"); i >= 0)
        rt_->parameters.SetBool(i, true);
}
void Animator::SetTrigger(int id) {
    if (const int i = ParameterIndex(id, {}, kTrigger, "SetTrigger"); i >= 0) rt_->parameters.SetBool(i, true);
}
void Animator::ResetTrigger(std::string_view name) {
    if (const int i = ParameterIndex(StringToHash(name), name, kTrigger, "ResetTrigger"); i >= 0)
        rt_->parameters.SetBool(i, false);
}
void Animator::ResetTrigger(int id) {
    if (const int i = ParameterIndex(id, {}, kTrigger, "ResetTrigger"); i >= 0) rt_->parameters.SetBool(i, false);
}
// Tests existence only, whatever the type, and logs nothing.
bool Animator::HasParameter(int id) const {
    return EnsureBound() && rt_->controller->FindParameter(id) >= 0;
}

// ---------------------------------------------------------------- states and layers

bool Animator::ValidLayer(int layer, const char* operation) const {
    // EnsureBound comes first because it may rebuild the players whose count is tested next.
    // Unlike parameter errors, a bad layer is logged on every call.
    if (EnsureBound() && layer >= 0 && layer < static_cast<int>(rt_->players.size())) return true;
    Log::Error("Animator on '{0}': {1}: there is no layer {2}", GetGameObject().GetName(), operation, layer);
    return false;
}

int Animator::ResolveLayerForState(int stateHash, int layer, const char* operation) const {
    if (!EnsureBound()) {
        Log::Error("Animator on '{0}': {1}: there is no controller", GetGameObject().GetName(), operation);
        return -1;
    }
    // Read after EnsureBound, which can change the number of layers.
    const int layers = static_cast<int>(rt_->players.size());
    if (layer >= layers || layer < -1) {
        Log::Error("Animator on '{0}': {1}: there is no layer {2}", GetGameObject().GetName(), operation, layer);
        return -1;
    }
    // With three layers, -1 searches 0, 1 and 2 and the lowest match wins, while 2 searches layer
    // 2 alone.
    for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? layers : layer + 1); ++l)
        if (rt_->controller->FindState(l, stateHash) >= 0) return l;
    if (rt_->FirstReport(stateHash))
        Log::Error("Animator on '{0}': {1}: no state with hash {2} in {3}", GetGameObject().GetName(), operation,
                   stateHash, layer < 0 ? std::string("any layer") : "layer " + std::to_string(layer));
    return -1;
}

// Only leaves a request with the layer's player, which its next Update picks up. The layer was
// chosen because it has the state, so the second FindState cannot fail.
void Animator::Play(int stateHash, int layer, float normalizedTime) {
    const int l = ResolveLayerForState(stateHash, layer, "Play");
    if (l >= 0)
        rt_->players[static_cast<std::size_t>(l)].RequestPlay(rt_->controller->FindState(l, stateHash), normalizedTime);
}

void Animator::CrossFade(int stateHash, float normalizedDuration, int layer) {
    const int l = ResolveLayerForState(stateHash, layer, "CrossFade");
    if (l < 0) return;
    StateMachinePlayer& player = rt_->players[static_cast<std::size_t>(l)];
    const int current = player.Current().state;
    // Turns the fraction into seconds using the state being left, at its current parameters: 0.25
    // of a 2 second state is a 0.5 second fade. With no state playing the length is 0 and so is
    // the fade.
    const float length = current >= 0 ? player.StateLength(current, rt_->parameters) : 0.0f;
    player.RequestCrossFade(rt_->controller->FindState(l, stateHash), std::max(0.0f, normalizedDuration) * length);
}

// Takes the duration as it is, whatever the length of the playing state; a negative one becomes 0.
void Animator::CrossFadeInFixedTime(int stateHash, float seconds, int layer) {
    const int l = ResolveLayerForState(stateHash, layer, "CrossFadeInFixedTime");
    if (l >= 0)
        rt_->players[static_cast<std::size_t>(l)].RequestCrossFade(rt_->controller->FindState(l, stateHash),
                                                                   std::max(0.0f, seconds));
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!ValidLayer(layer, "GetCurrentAnimatorStateInfo")) return {};
    // When no state is playing, Info turns the negative index into a default result.
    const StatePlayback& p = rt_->players[static_cast<std::size_t>(layer)].Current();
    return rt_->Info(layer, p.state, p.normalizedTime);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!ValidLayer(layer, "GetNextAnimatorStateInfo")) return {};
    const StateMachinePlayer& player = rt_->players[static_cast<std::size_t>(layer)];
    // Having no next state is an ordinary answer, so it is not logged.
    if (!player.InTransition()) return {};
    return rt_->Info(layer, player.Next().state, player.Next().normalizedTime);
}

bool Animator::IsInTransition(int layer) const {
    return ValidLayer(layer, "IsInTransition") && rt_->players[static_cast<std::size_t>(layer)].InTransition();
}

bool Animator::HasState(int layer, int stateHash) const {
    return EnsureBound() && rt_->controller->FindState(layer, stateHash) >= 0;
}

int Animator::GetLayerCount() const {
    return EnsureBound() ? static_cast<int>(rt_->players.size()) : 0;
}

std::string Animator::GetLayerName(int layer) const {
    // Unlike the callers of ValidLayer, this stays silent for a bad index, so it can be used to
    // probe.
    if (!EnsureBound() || layer < 0 || layer >= GetLayerCount()) return {};
    return rt_->controller->layers[static_cast<std::size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    return EnsureBound() ? rt_->controller->FindLayer(layerName) : -1;
}

float Animator::GetLayerWeight(int layer) const {
    return ValidLayer(layer, "GetLayerWeight") ? rt_->layerWeights[static_cast<std::size_t>(layer)] : 0.0f;
}

// A weight of 1.5 is stored as 1. The value lasts until the next bind, which restores the layer's
// default weight.
void Animator::SetLayerWeight(int layer, float weight) {
    if (ValidLayer(layer, "SetLayerWeight"))
        rt_->layerWeights[static_cast<std::size_t>(layer)] = Mathf::Clamp01(weight);
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    // Called for its binding alone; the avatar's bones are mapped even when there is no
    // controller.
    EnsureBound();
    return rt_->ik.Bone(bone);
}

// ---------------------------------------------------------------- IK goals

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
    // The goal accessors go straight to the solver without EnsureBound. In a pass SolveIK has
    // already called BeginPass, and the Solve that follows the callbacks uses what they set here.
    rt_->ik.SetPosition(goal, position);
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    rt_->ik.SetRotation(goal, rotation);
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    rt_->ik.SetPositionWeight(goal, weight);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    rt_->ik.SetRotationWeight(goal, weight);
}
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    return rt_->ik.GetPosition(goal);
}
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const {
    return rt_->ik.GetRotation(goal);
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
    return rt_->ik.GetPositionWeight(goal);
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
    return rt_->ik.GetRotationWeight(goal);
}
void Animator::SetLookAtPosition(const Vector3& position) {
    rt_->ik.SetLookAtPosition(position);
}
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
    // The values are matched by position, so their order must stay that of the solver's weight
    // struct.
    rt_->ik.SetLookAtWeights({weight, bodyWeight, headWeight, eyesWeight, clampWeight});
}

// ---------------------------------------------------------------- evaluation

void Animator::Evaluate(float deltaTime) {
    // Runs both halves back to back for this animator alone. IK that reaches toward another
    // character then sees whatever pose that one has at the moment, which may not have been
    // sampled yet.
    Sample(deltaTime);
    SolveIK();
}

void Animator::Sample(float deltaTime) {
    Runtime& rt = *rt_;
    if (!EnsureBound()) {
        // Clears the previous motion and reports the object's own pose, so the root motion getters
        // do not repeat values from a controller that is gone.
        deltaPosition_ = velocity_ = angularVelocity_ = Vector3::Zero();
        deltaRotation_ = Quaternion::Identity();
        rootPosition_ = GetTransform().GetPosition();
        rootRotation_ = GetTransform().GetRotation();
        return;
    }
    const std::shared_ptr<const AnimatorController> hold = rt.controller; // lives through every callback
    // From here until it is cleared, a callback that assigns a new controller or calls Rebind
    // cannot replace the players being iterated.
    rt.evaluating = true;
    // Speed scales the states but not the time used for velocities. At speed 2 and a 0.02 second
    // frame the states advance 0.04 seconds, while the resulting movement is still divided by
    // 0.02.
    const float step = deltaTime * speed;
    // All layers advance before the pose is blended from them. Enter, update and exit callbacks
    // run inside Update, so they still see the bones from before this step.
    for (StateMachinePlayer& player : rt.players)
        player.Update(step, rt.parameters, rt);
    rt.root = rt.pose.Evaluate(rt.players, rt.layerWeights, rt.parameters, applyRootMotion);
    ApplyRootMotion(deltaTime);
    // Fired last, so handlers find the new pose and the root motion already dealt with.
    if (fireEvents) FireEvents();
    rt.evaluating = false;
}

void Animator::ApplyRootMotion(float deltaTime) {
    Runtime& rt = *rt_;
    Transform& self = GetTransform();
    // Null when there is no root motion to report; the deltas then become zero and identity and
    // the object is not moved below.
    const Transform* space = rt.pose.RootMotionSpace();
    const Vector3 up = space ? space->TransformDirection(Vector3::Up()) : Vector3::Up();
    deltaPosition_ = space ? space->TransformVector(rt.root.position) : Vector3::Zero();
    deltaRotation_ = Quaternion::AngleAxis(space ? rt.root.yawDegrees : 0.0f, up);
    // A step of zero time reports no velocity instead of dividing by zero.
    velocity_ = deltaTime > 0.0f ? deltaPosition_ / deltaTime : Vector3::Zero();
    // A turn of 3 degrees in 0.02 seconds gives 150 degrees per second along the up axis.
    angularVelocity_ = deltaTime > 0.0f && space ? up * (rt.root.yawDegrees / deltaTime) : Vector3::Zero();
    // The target pose is fixed before any callback runs, so OnStateMove and OnAnimatorMove can
    // read it through the getters.
    rootPosition_ = self.GetPosition() + deltaPosition_;
    // The delta is a world rotation and so goes on the left; normalizing keeps rounding errors
    // from building up over many frames.
    rootRotation_ = (deltaRotation_ * self.GetRotation()).Normalized();

    // State behaviours are told about the motion even when applyRootMotion is off; only the steps
    // after this loop depend on it.
    const unsigned gen = rt.generation;
    for (int l = 0; l < static_cast<int>(rt.players.size()) && gen == rt.generation; ++l)
        rt.ForPlaying(l, [&](const StatePlayback& p) {
            if (gen != rt.generation) return;
            const AnimatorStateInfo info = rt.Info(l, p.state, p.normalizedTime);
            rt.ForBehaviours(l, p.state, "OnStateMove",
                             [&](StateMachineBehaviour& b) { b.OnStateMove(*this, info, l); });
        });
    if (!applyRootMotion) return;
    bool handedOver = false;
    GameObject& go = GetGameObject();
    // Goes by index and reads the count afresh, so a receiver that changes the component list
    // leaves no invalid iterator behind.
    for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        auto* receiver = dynamic_cast<IAnimatorMoveReceiver*>(c);
        if (!receiver || !c->IsActiveAndEnabled()) continue;
        // Set before the call, so a receiver that throws or does nothing still suppresses the
        // default move. Several active receivers are each called.
        handedOver = true;
        GuardedOn(go.GetName(), "OnAnimatorMove", [&] { receiver->OnAnimatorMove(*this); });
    }
    // Writes the target computed before the callbacks, replacing any move an OnStateMove made on
    // this transform.
    if (!handedOver && space) self.SetPositionAndRotation(rootPosition_, rootRotation_);
}

// Goes through the stretches of state time the last Update recorded for each layer and fires the
// clip events inside them. A pass covers normalized time: for a 2 second clip, 0.4 to 0.6 means
// 0.8 to 1.2 seconds, so an event at 1.0 fires.
void Animator::FireEvents() {
    Runtime& rt = *rt_;
    const unsigned gen = rt.generation;
    for (std::size_t l = 0; l < rt.players.size(); ++l) {
        const StateMachinePlayer& player = rt.players[l];
        for (int i = 0; i < player.PassCount(); ++i) {
            const PlaybackPass pass = player.Pass(i);
            if (pass.state < 0 || pass.to < pass.from) continue; // events fire only while playing forward
            const AnimatorState& state = player.Layer().states[static_cast<std::size_t>(pass.state)];
            const StateMotion motion = EvaluateStateMotion(*rt.controller, state, rt.parameters);
            for (int m = 0; m < motion.count; ++m) {
                const AnimationClip& clip =
                    *rt.controller->GetClips()[static_cast<std::size_t>(motion.clipIndex[static_cast<std::size_t>(m)])];
                if (clip.events.empty()) continue;
                // A pass at 0.5 with a clip blended at 0.4 gives 0.2. The weight is only reported
                // to the handler and filters nothing here.
                const float weight = pass.weight * motion.weight[static_cast<std::size_t>(m)];
                const float from = pass.from * clip.length;
                const float to = pass.to * clip.length;
                // The start is excluded and the end included, so an event on the border of two
                // passes fires once, in the earlier one. includeStart admits an event at the very
                // point where playing begins, such as time 0.
                auto inside = [&](float t) { return (t > from || (pass.includeStart && t == from)) && t <= to; };
                auto fire = [&](const AnimationClipEvent& e) {
                    AnimationEvent& r = rt.record;
                    r.functionName = e.functionName;
                    r.floatParameter = e.floatParameter;
                    r.intParameter = e.intParameter;
                    r.stringParameter = e.stringParameter;
                    r.objectReferenceParameter = e.objectParameter.object.Get();
                    r.time = e.time;
                    r.animatorClipInfo = {&clip, weight};
                    // Shows the state at the end of the pass, while the record's time is the
                    // event's own place in the clip.
                    r.animatorStateInfo = rt.Info(static_cast<int>(l), pass.state, pass.to);
                    rt.events.Dispatch(GetGameObject(), r, GetGameObject().GetName());
                };
                if (!clip.loop) {
                    // Time past the end is cut off: for a 1 second clip, 0.9 to 1.3 becomes 0.9 to
                    // 1.0 and an event at 1.0 fires. Later passes shrink to nothing at 1.0, so it
                    // does not repeat.
                    const float a = Mathf::Clamp(from, 0.0f, clip.length);
                    const float b = Mathf::Clamp(to, 0.0f, clip.length);
                    for (const AnimationClipEvent& e : clip.events)
                        if ((e.time > a || (pass.includeStart && e.time == a)) && e.time <= b && gen == rt.generation)
                            fire(e);
                    continue;
                }
                // Each play-through the step covers is a pass of its own; the one before the start is looked at
                // too, for an event at the clip's very end that coincides with an inclusive start.
                const double first = std::floor(static_cast<double>(from) / clip.length) - 1.0;
                // Bounds the work of a huge step to 66 play-throughs; events beyond them are
                // dropped.
                const double last = std::min(std::floor(static_cast<double>(to) / clip.length), first + 65.0);
                // With a 1 second clip and a pass from 0.8 to 2.3, k runs from -1 to 2. An event
                // at 0.1 is tried at -0.9, 0.1, 1.1 and 2.1 and fires for the last two.
                for (double k = first; k <= last; k += 1.0)
                    for (const AnimationClipEvent& e : clip.events)
                        if (inside(static_cast<float>(k * clip.length + e.time)) && gen == rt.generation) fire(e);
            }
            if (gen != rt.generation) return; // a handler rebound the animator: its passes are gone
        }
    }
}

void Animator::SolveIK() {
    Runtime& rt = *rt_;
    // Does not bind, because a fresh bind would have no sampled pose to correct. With a rebind
    // pending the pass is skipped, and the next Sample binds first.
    if (!rt.bound || !rt.controller || rt.rebindRequested) return;
    const std::shared_ptr<const AnimatorController> hold = rt.controller;
    rt.evaluating = true;
    Transform& self = GetTransform();
    GameObject& go = GetGameObject();
    const unsigned gen = rt.generation;
    for (int l = 0; l < static_cast<int>(rt.players.size()) && gen == rt.generation; ++l) {
        if (!rt.controller->layers[static_cast<std::size_t>(l)].iKPass) continue;
        // Must come before the callbacks, which set goals for this pass, as Solve must come after
        // them. Each IK layer has a complete pass of its own, in layer order.
        rt.ik.BeginPass(self);
        rt.ForPlaying(l, [&](const StatePlayback& p) {
            if (gen != rt.generation) return;
            const AnimatorStateInfo info = rt.Info(l, p.state, p.normalizedTime);
            rt.ForBehaviours(l, p.state, "OnStateIK", [&](StateMachineBehaviour& b) { b.OnStateIK(*this, info, l); });
        });
        // Components come after the state behaviours, so their goals can replace those set by a
        // state.
        for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
            Component* c = go.GetComponentAt(i);
            if (c->IsActiveAndEnabled()) GuardedOn(go.GetName(), "OnAnimatorIK", [&] { c->OnAnimatorIK(l); });
        }
        rt.ik.Solve(self);
    }
    rt.evaluating = false;
}

// ---------------------------------------------------------------- lifecycle

void Animator::OnEnable() {
    // GetService creates the system if needed; without a running engine the animator simply stays
    // unlisted and can be stepped with Evaluate.
    if (Engine* e = Engine::Current()) e->GetService<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
    // Uses FindService, so disabling an animator during shutdown does not create the system again
    // just to leave it.
    if (Engine* e = Engine::Current())
        if (AnimationSystem* s = e->FindService<AnimationSystem>()) s->Remove(*this);
}

// Needs Behaviour to be registered already, which RegisterAnimationTypes sees to. Fields not
// listed here are not known to the type registry.
void Animator::RegisterType() {
    TESS_REGISTER_ENUM(AnimatorUpdateMode, Normal, UnscaledTime);
    auto t = TESS_REGISTER_TYPE(Animator, Behaviour, engine);
    TESS_FIELD(t, runtimeAnimatorController);
    TESS_FIELD(t, avatar);
    TESS_FIELD(t, speed);
    TESS_FIELD(t, applyRootMotion);
    TESS_FIELD(t, fireEvents);
    TESS_FIELD(t, updateMode);
    // By hash, so that a designer's call (an event binding, an action list) can set a trigger with one integer.
    RegisterMethod(t, "SetTrigger", static_cast<void (Animator::*)(int)>(&Animator::SetTrigger), Access::Public);
}

} // namespace engine
