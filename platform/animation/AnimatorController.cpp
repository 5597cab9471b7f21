/*
 * Turns a controller definition written in names into one that runs on indices and hashes, or into
 * a list of messages about what is wrong with it. Build hands its copy to Resolve, which hashes
 * the parameters and then passes each layer to ResolveLayer; there states come before transitions.
 * That order matters: FindParameter compares stored hashes, and transitions are filed into lists
 * that the state pass has emptied. A problem is added to one shared error list and checking goes
 * on, so one Build can report many of them.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/animation/AnimatorHash.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {

namespace {

// A stream prints floats in short form: 0.5 reads "0.5" here, where std::to_string would give
// "0.500000".
std::string Num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

const char* ModeName(AnimatorConditionMode m) {
    switch (m) {
    case AnimatorConditionMode::If:
        return "If";
    case AnimatorConditionMode::IfNot:
        return "IfNot";
    case AnimatorConditionMode::Greater:
        return "Greater";
    case AnimatorConditionMode::Less:
        return "Less";
    case AnimatorConditionMode::Equals:
        return "Equals";
    case AnimatorConditionMode::NotEqual:
        return "NotEqual";
    }
    return "?";
}

// Keeps conditions in line with how AnimatorParameters::Holds reads values. Equals and NotEqual
// there compare the integer slot, so a Float parameter is refused for them.
bool ModeFits(AnimatorConditionMode m, AnimatorControllerParameterType t) {
    using M = AnimatorConditionMode;
    using T = AnimatorControllerParameterType;
    switch (m) {
    case M::If:
    case M::IfNot:
        return t == T::Bool || t == T::Trigger;
    case M::Greater:
    case M::Less:
        return t == T::Float || t == T::Int;
    case M::Equals:
    case M::NotEqual:
        return t == T::Int;
    }
    return false;
}

// Returns the first match, which ResolveLayer also uses to detect repeated names.
int FindStateByName(const AnimatorControllerLayer& layer, std::string_view name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace

// The definition is taken by value, so resolving never touches the caller's object. The controller
// is handed out only when Resolve reports nothing; otherwise it stays null and the half-resolved
// copy is dropped on return.
AnimatorControllerBuild AnimatorController::Build(AnimatorController definition) {
    auto controller = std::make_shared<AnimatorController>(std::move(definition));
    AnimatorControllerBuild result;
    result.errors = controller->Resolve();
    if (result.errors.empty()) result.controller = std::move(controller);
    return result;
}

// Relies on nameHash being filled in already, which is why Resolve hashes every parameter before
// it visits a layer.
int AnimatorController::FindParameter(int nameHash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

// An out-of-range layer gives -1 rather than an error. Short name and full path are tried together
// on each state, so the earliest listed state that matches either one wins.
int AnimatorController::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

// Clips are told apart by pointer, so two states sharing one clip object get the same index. The
// clip must not be null, as its float tracks are read here.
int AnimatorController::AddClip(const std::shared_ptr<const AnimationClip>& clip) {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i] == clip) return static_cast<int>(i);
    clips_.push_back(clip);
    // One entry is pushed per track, -1 included, so that positions in this list match positions
    // in floatTracks. With tracks "Speed" and "Glow" and only a Float parameter "Speed" at index
    // 2, the list is {2, -1}.
    std::vector<int> drives;
    for (const FloatTrack& f : clip->floatTracks) {
        const int p = FindParameter(AnimatorNameHash(f.attribute));
        const bool isFloat =
            p >= 0 && parameters[static_cast<std::size_t>(p)].type == AnimatorControllerParameterType::Float;
        drives.push_back(isFloat ? p : -1);
    }
    // Grows in step with clips_, so one clip index serves both vectors.
    floatTrackParameters_.push_back(std::move(drives));
    return static_cast<int>(clips_.size()) - 1;
}

std::vector<std::string> AnimatorController::Resolve() {
    std::vector<std::string> errors;
    // The definition may be a copy of an already built controller, and AddClip appends, so old
    // tables have to go first.
    clips_.clear();
    floatTrackParameters_.clear();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        AnimatorControllerParameter& p = parameters[i];
        if (p.name.empty()) errors.push_back("parameters[" + std::to_string(i) + "]: name is empty");
        p.nameHash = AnimatorNameHash(p.name);
        // Compares with earlier entries only, so a pair is reported once, at the later index. A
        // name used three times yields three messages: one at the second entry and two at the
        // third.
        for (std::size_t j = 0; j < i; ++j)
            if (parameters[j].name == p.name)
                errors.push_back("parameters[" + std::to_string(i) + "]: name '" + p.name + "' is used twice");
    }
    if (layers.empty()) errors.push_back("layers: a controller needs at least one layer");
    for (std::size_t i = 0; i < layers.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j)
            if (layers[j].name == layers[i].name)
                errors.push_back("layers[" + std::to_string(i) + "]: name '" + layers[i].name + "' is used twice");
        ResolveLayer(layers[i], errors);
    }
    return errors;
}

void AnimatorController::ResolveLayer(AnimatorControllerLayer& layer, std::vector<std::string>& errors) {
    const std::string where = "layer '" + layer.name + "'";
    layer.nameHash = AnimatorNameHash(layer.name);
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    if (!(layer.defaultWeight >= 0.0f && layer.defaultWeight <= 1.0f))
        errors.push_back(where + ": weight must lie in [0, 1], not " + Num(layer.defaultWeight));
    if (layer.states.empty()) errors.push_back(where + ": states: a layer needs at least one state");

    // Gives the parameter's index, or -1 after adding an error that starts with the field's
    // description. Conditions pass wantFloat as false because they accept other types and are
    // checked by ModeFits instead.
    auto resolveParameter = [&](const std::string& name, const std::string& field, bool wantFloat) {
        const int p = FindParameter(AnimatorNameHash(name));
        if (p < 0) {
            errors.push_back(field + ": no parameter '" + name + "'");
        } else if (wantFloat &&
                   parameters[static_cast<std::size_t>(p)].type != AnimatorControllerParameterType::Float) {
            errors.push_back(field + ": parameter '" + name + "' is " +
                             ParameterTypeName(parameters[static_cast<std::size_t>(p)].type) + ", not Float");
            return -1;
        }
        return p;
    };
    // Validation runs at each use, even for a clip already in the table, so a faulty clip is
    // reported for every field that refers to it.
    auto useClip = [&](const std::shared_ptr<const AnimationClip>& clip, const std::string& field) {
        for (const std::string& problem : clip->Validate())
            errors.push_back(field + ": " + problem);
        return AddClip(clip);
    };

    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        AnimatorState& s = layer.states[i];
        const std::string sw = where + ", state '" + s.name + "'";
        // The two special names are refused because transitions give them their own meaning in
        // from and to, so a state called "Exit" could never be targeted.
        if (s.name.empty() || s.name == kAnyStateName || s.name == kExitStateName)
            errors.push_back(where + ", states[" + std::to_string(i) + "]: name '" + s.name + "' is not allowed");
        // The lookup finds the first state of that name, so only later copies are flagged. For
        // Idle, Run, Idle the check at index 2 gets 0 back and reports it.
        if (FindStateByName(layer, s.name) != static_cast<int>(i)) errors.push_back(sw + ": the name is used twice");
        s.nameHash = AnimatorNameHash(s.name);
        s.fullPathHash = AnimatorNameHash(layer.name + "." + s.name);
        s.tagHash = AnimatorNameHash(s.tag);
        // Filled again by the transition loop below, which runs after all states have been
        // visited.
        s.transitions.clear();
        if (!std::isfinite(s.speed)) errors.push_back(sw + ": speed must be a number, not " + Num(s.speed));
        if (!s.speedParameter.empty())
            s.speedParameterIndex = resolveParameter(s.speedParameter, sw + ": speedParameter", true);
        // A blend tree takes precedence: the state's own clip is then not looked at. A state with
        // neither passes without an error.
        if (s.hasBlendTree) {
            BlendTree& tree = s.blendTree;
            const bool twoD = tree.type != BlendTreeType::Simple1D;
            tree.parameterIndex = resolveParameter(tree.parameter, sw + ": blendTree.parameter", true);
            tree.parameterYIndex = -1;
            if (twoD)
                tree.parameterYIndex = resolveParameter(tree.parameterY, sw + ": blendTree.parameterY", true);
            else if (!tree.parameterY.empty())
                errors.push_back(sw + ": blendTree.parameterY: a 1D blend tree reads one parameter");
            if (tree.children.empty())
                errors.push_back(sw + ": blendTree.children: a blend tree needs at least one child");
            if (twoD && tree.children.size() > static_cast<std::size_t>(kMaxBlendTreeChildren2D))
                errors.push_back(sw + ": blendTree.children: a 2D blend tree has at most " +
                                 std::to_string(kMaxBlendTreeChildren2D) + " children, not " +
                                 std::to_string(tree.children.size()));
            // Sorting comes before the child loop so that equal thresholds end up side by side and
            // the check there needs only the previous child. Thresholds 1, 0, 1 become 0, 1, 1 and
            // the error names children[2], an index in sorted order. Being stable, the sort keeps
            // equal children in listed order.
            if (!twoD)
                std::stable_sort(
                    tree.children.begin(), tree.children.end(),
                    [](const BlendTreeChild& a, const BlendTreeChild& b) { return a.threshold < b.threshold; });
            for (std::size_t c = 0; c < tree.children.size(); ++c) {
                BlendTreeChild& child = tree.children[c];
                const std::string cw = sw + ": blendTree.children[" + std::to_string(c) + "]";
                if (!child.clip)
                    errors.push_back(cw + ": has no clip");
                else
                    child.clipIndex = useClip(child.clip, cw);
                if (!twoD && c > 0 && tree.children[c - 1].threshold == child.threshold)
                    errors.push_back(cw + ": threshold " + Num(child.threshold) + " is used twice");
                if (!twoD) continue;
                if (!std::isfinite(child.position.x) || !std::isfinite(child.position.y))
                    errors.push_back(cw + ": position must be two numbers, not " + child.position.ToString());
                // Positions in a plane have no order that brings equal ones together, so each
                // child is compared with all earlier ones.
                for (std::size_t o = 0; o < c; ++o)
                    if (tree.children[o].position.x == child.position.x &&
                        tree.children[o].position.y == child.position.y)
                        errors.push_back(cw + ": position " + child.position.ToString() + " is also children[" +
                                         std::to_string(o) + "]'s");
            }
        } else if (s.clip) {
            s.clipIndex = useClip(s.clip, sw + ": clip");
        }
    }

    // An empty name picks state 0, or -1 in a layer without states. The error below skips that
    // last case, since the missing states have been reported already.
    layer.defaultStateIndex =
        layer.defaultState.empty() ? (layer.states.empty() ? -1 : 0) : FindStateByName(layer, layer.defaultState);
    if (layer.defaultStateIndex < 0 && !layer.states.empty())
        errors.push_back(where + ": defaultState: no state '" + layer.defaultState + "'");

    layer.anyStateTransitions.clear();
    for (std::size_t i = 0; i < layer.transitions.size(); ++i) {
        AnimatorStateTransition& t = layer.transitions[i];
        const std::string tw = where + ", transitions[" + std::to_string(i) + "] (" + t.from + " -> " + t.to + ")";
        const bool fromAny = t.from == kAnyStateName;
        // Both -1 results look alike in sourceState, so fromAny is what separates an Any State
        // transition from an unknown source, here and when the transition is filed below.
        t.sourceState = fromAny ? -1 : FindStateByName(layer, t.from);
        if (!fromAny && t.sourceState < 0) errors.push_back(tw + ": from: no state '" + t.from + "'");
        t.destinationState = t.to == kExitStateName ? -1 : FindStateByName(layer, t.to);
        if (t.to != kExitStateName && t.destinationState < 0) errors.push_back(tw + ": to: no state '" + t.to + "'");
        if (fromAny && t.to == kExitStateName) errors.push_back(tw + ": an Any State transition cannot go to Exit");
        // The negated comparison catches NaN and negative values; isfinite is still needed for
        // positive infinity.
        if (!(t.exitTime >= 0.0f) || !std::isfinite(t.exitTime))
            errors.push_back(tw + ": exitTime must be 0 or more, not " + Num(t.exitTime));
        if (!(t.duration >= 0.0f) || !std::isfinite(t.duration))
            errors.push_back(tw + ": duration must be 0 or more, not " + Num(t.duration));
        for (std::size_t c = 0; c < t.conditions.size(); ++c) {
            AnimatorCondition& cond = t.conditions[c];
            const std::string cw = tw + ": conditions[" + std::to_string(c) + "]";
            cond.parameterIndex = resolveParameter(cond.parameter, cw + ": parameter", false);
            if (cond.parameterIndex >= 0) {
                // Runs only for a parameter that was found, so a missing one gives a single error
                // instead of two.
                const auto type = parameters[static_cast<std::size_t>(cond.parameterIndex)].type;
                if (!ModeFits(cond.mode, type))
                    errors.push_back(cw + ": mode " + ModeName(cond.mode) + " cannot test the " +
                                     ParameterTypeName(type) + " parameter '" + cond.parameter + "'");
            }
        }
        // Indices are appended in loop order, which preserves the listed priority within each
        // list. A transition whose source is unknown goes into neither.
        if (fromAny)
            layer.anyStateTransitions.push_back(static_cast<int>(i));
        else if (t.sourceState >= 0)
            layer.states[static_cast<std::size_t>(t.sourceState)].transitions.push_back(static_cast<int>(i));
    }
}

const char* BlendTreeTypeName(BlendTreeType type) {
    switch (type) {
    case BlendTreeType::Simple1D:
        return "1D";
    case BlendTreeType::FreeformDirectional2D:
        return "FreeformDirectional2D";
    case BlendTreeType::FreeformCartesian2D:
        return "FreeformCartesian2D";
    }
    return "?";
}

// Also supplies the type names in the error messages above, such as "is Bool, not Float".
const char* ParameterTypeName(AnimatorControllerParameterType type) {
    switch (type) {
    case AnimatorControllerParameterType::Float:
        return "Float";
    case AnimatorControllerParameterType::Int:
        return "Int";
    case AnimatorControllerParameterType::Bool:
        return "Bool";
    case AnimatorControllerParameterType::Trigger:
        return "Trigger";
    }
    return "?";
}

} // namespace engine
