#pragma once
// An animator controller: the parameters game code sets, and per layer a state machine whose states play clips
// (or a 1D or 2D blend of clips) and whose transitions fire on exit times and parameter conditions.
//
// Designers (or the loader) fill the public fields by name, then Build checks them and resolves every name into an
// index and every name into its hash. A built controller is immutable and shared by all the animators that play it.

#include "platform/animation/AnimationClip.h"
#include "platform/math/Vector2.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class StateMachineBehaviour;

/// A behaviour a controller names: its registered type and, when the file gives it fields, an instance holding them
/// that every animator's own instance is copied from (null: the type's defaults).
struct StateBehaviourEntry {
    std::string type;
    std::shared_ptr<const StateMachineBehaviour> settings;

    StateBehaviourEntry(std::string typeName, std::shared_ptr<const StateMachineBehaviour> fields = {})
        : type(std::move(typeName)), settings(std::move(fields)) {}
    StateBehaviourEntry(const char* typeName) : type(typeName) {}
};

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
/// The kind's name as data files and messages spell it ("Float", "Int", "Bool", "Trigger").
const char* ParameterTypeName(AnimatorControllerParameterType type);

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    /// Also the initial state of a trigger.
    bool defaultBool = false;
    /// Set by Build: AnimatorNameHash(name).
    int nameHash = 0;
};

/// How a condition tests its parameter. If and IfNot test Bool and Trigger parameters; Greater and Less test Float
/// and Int ones against the threshold; Equals and NotEqual test Int ones.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
    /// Set by Build: index into AnimatorController::parameters.
    int parameterIndex = -1;
};

enum class AnimatorLayerBlendingMode {
    Override, ///< the layer's pose replaces the layers below it, by the layer's weight
    Additive  ///< the layer's difference from each clip's first frame is added on top, by the layer's weight
};

/// The name a transition's `from` uses for transitions that leave whichever state is playing.
inline constexpr std::string_view kAnyStateName = "Any State";
/// The name a transition's `to` uses to leave the state machine; it is re-entered at its default state.
inline constexpr std::string_view kExitStateName = "Exit";

struct AnimatorStateTransition {
    /// A state of the layer, or "Any State".
    std::string from;
    /// A state of the layer, or "Exit".
    std::string to;
    /// All must hold for the transition to fire; triggers they test with If are consumed when it fires.
    std::vector<AnimatorCondition> conditions;
    /// When set, the transition can only fire as the source state's normalized time passes exitTime (in each loop
    /// for exitTime < 1, or from then on for exitTime >= 1).
    bool hasExitTime = false;
    /// Normalized time of the source state.
    float exitTime = 0.75f;
    /// Length of the cross-fade: seconds when hasFixedDuration, else a fraction of the source state's length.
    float duration = 0.25f;
    bool hasFixedDuration = true;
    /// Any State transitions only: may restart the state that is already playing.
    bool canTransitionToSelf = false;

    /// Set by Build: the source state's index, or -1 for Any State.
    int sourceState = -1;
    /// Set by Build: the destination state's index, or -1 for Exit.
    int destinationState = -1;
};

/// One motion of a blend tree: a clip and where it plays alone (its threshold on a 1D tree, its position in the
/// plane of the two parameters on a 2D one).
struct BlendTreeChild {
    std::shared_ptr<const AnimationClip> clip;
    float threshold = 0.0f;
    /// Set by Build: index into the controller's clips.
    int clipIndex = -1;
    /// 2D trees: (value of `parameter`, value of `parameterY`) at which the clip plays alone.
    Vector2 position;
};

/// How a blend tree turns its parameters into child weights.
enum class BlendTreeType {
    /// One Float parameter: linear between the two children whose thresholds surround the value.
    Simple1D,
    /// Two Float parameters read as a vector (direction and magnitude, e.g. a velocity): gradient bands in polar
    /// space, so children in different directions blend by angle and children in one direction by magnitude.
    FreeformDirectional2D,
    /// Two independent Float parameters (e.g. speed and turn): gradient bands in the plane.
    FreeformCartesian2D
};
/// The type's name as controller files spell it ("1D", "FreeformDirectional2D", "FreeformCartesian2D").
const char* BlendTreeTypeName(BlendTreeType type);

/// At most this many children per 2D blend tree (the weights live in a fixed array: nothing is allocated per frame).
inline constexpr int kMaxBlendTreeChildren2D = 16;

/// Blends its children by one or two Float parameters; children share one normalized time. A 1D tree plays
/// linearly between the two children whose thresholds surround the value, and the first (or last) alone below (or
/// above) the range. A 2D tree weighs every child by gradient band interpolation (see BlendTree2D.h).
struct BlendTree {
    std::string parameter;
    /// 1D: sorted by threshold by Build; thresholds must differ. 2D: positions must differ.
    std::vector<BlendTreeChild> children;
    BlendTreeType type = BlendTreeType::Simple1D;
    /// 2D trees: the second parameter (the position's y).
    std::string parameterY;
    /// Set by Build.
    int parameterIndex = -1;
    int parameterYIndex = -1;
};

struct AnimatorState {
    std::string name;
    /// The clip the state plays; none with a blend tree (or for an empty state, which animates nothing and lasts
    /// one second).
    std::shared_ptr<const AnimationClip> clip;
    bool hasBlendTree = false;
    BlendTree blendTree;
    /// Playback rate; negative plays backwards.
    float speed = 1.0f;
    /// Optional Float parameter that multiplies speed.
    std::string speedParameter;
    std::string tag;
    /// Registered StateMachineBehaviour types with their fields; each animator makes its own instances.
    std::vector<StateBehaviourEntry> behaviours;

    // Set by Build.
    int nameHash = 0;     ///< AnimatorNameHash(name)
    int fullPathHash = 0; ///< AnimatorNameHash(layer name + "." + name)
    int tagHash = 0;      ///< AnimatorNameHash(tag)
    int speedParameterIndex = -1;
    int clipIndex = -1;
    /// Indices into the layer's transitions of those leaving this state, in listed order.
    std::vector<int> transitions;
};

struct AnimatorControllerLayer {
    std::string name;
    /// In [0, 1]; animators start with it and may change it.
    float defaultWeight = 1.0f;
    AnimatorLayerBlendingMode blending = AnimatorLayerBlendingMode::Override;
    /// Bone paths the layer may move, each with everything below it; empty: every bone.
    std::vector<std::string> mask;
    /// Whether the IK pass (OnAnimatorIK, OnStateIK) runs for this layer.
    bool iKPass = false;
    /// Behaviours of the state machine itself: they hear every state's callbacks and the machine's enter and exit.
    std::vector<StateBehaviourEntry> behaviours;
    /// The state entered first; "" means the first state.
    std::string defaultState;
    std::vector<AnimatorState> states;
    /// In priority order: Any State transitions are tried first, then the playing state's, each in listed order.
    std::vector<AnimatorStateTransition> transitions;

    // Set by Build.
    int nameHash = 0;
    int defaultStateIndex = -1;
    /// Indices into transitions of the Any State ones, in listed order.
    std::vector<int> anyStateTransitions;
};

class AnimatorController;

/// What Build gives back: the controller, or the problems that stopped it.
struct AnimatorControllerBuild {
    std::shared_ptr<const AnimatorController> controller;
    /// Each names the layer, state, transition or parameter, the field and the value.
    std::vector<std::string> errors;
};

class AnimatorController {
public:
    std::string name;
    /// The file the controller was loaded from; empty for one made in code.
    std::string source;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    /// Checks the definition and resolves its names; the result is shared and never changes again.
    static AnimatorControllerBuild Build(AnimatorController definition);

    /// Every clip the states use, each once, in order of first use. Set by Build.
    const std::vector<std::shared_ptr<const AnimationClip>>& GetClips() const { return clips_; }
    /// For clip `clipIndex`, the parameter index each of its float tracks drives (-1: no Float parameter of that
    /// name).
    const std::vector<int>& GetFloatTrackParameters(int clipIndex) const {
        return floatTrackParameters_[static_cast<std::size_t>(clipIndex)];
    }
    /// Index of the parameter with this name hash, or -1.
    int FindParameter(int nameHash) const;
    /// Index of the layer named so, or -1.
    int FindLayer(std::string_view layerName) const;
    /// Index of the state of `layer` whose short name hash or full path hash is `hash`, or -1.
    int FindState(int layer, int hash) const;

private:
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::vector<std::vector<int>> floatTrackParameters_;

    std::vector<std::string> Resolve();
    void ResolveLayer(AnimatorControllerLayer& layer, std::vector<std::string>& errors);
    int AddClip(const std::shared_ptr<const AnimationClip>& clip);
};

} // namespace engine
