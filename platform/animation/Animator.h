#pragma once
// The animator: plays a controller on the bones below its object.
//
// Once per frame, in the Animation stage (AnimationSystem), every enabled animator on an active object advances
// its layers' state machines by the frame's time (scaled, or unscaled with UnscaledTime) times `speed`, samples and
// blends the clips into the bones, applies or hands over root motion, fires the events its states passed, and then
// (after every animator has sampled) runs the IK pass of its IK layers.
//
// Parameters, states and layers are named by name or by StringToHash(name). Play and CrossFade take effect at the
// next evaluation: the state info reads the old state until then, and the frame that applies them shows the
// requested time exactly (it does not also advance). Changing runtimeAnimatorController or avatar rebinds at the
// next evaluation; Rebind does it now.
//
// Root motion (see PoseEvaluator): the root bone is the avatar's rootMotionBone ("" without an avatar: the
// animator's object itself). GetDeltaPosition, GetDeltaRotation, GetVelocity and GetAngularVelocity always report
// the root bone's ground motion of the last evaluation, whether or not it was applied. With applyRootMotion it is
// taken off the bone and moves the object, unless a component implements IAnimatorMoveReceiver, which then gets it.

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationFieldCodecs.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorHash.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/animation/Avatar.h"
#include "platform/animation/HumanoidIK.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationSystem;

enum class AnimatorUpdateMode {
    Normal,      ///< scaled frame time: stops while the time scale is 0
    UnscaledTime ///< unscaled frame time: menus, pause screens
};

class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;

    /// The controller to play (shared; nullptr plays nothing).
    std::shared_ptr<const AnimatorController> runtimeAnimatorController;
    /// The humanoid avatar for GetBoneTransform, IK and the root motion bone (shared; may be nullptr).
    std::shared_ptr<const Avatar> avatar;
    /// Multiplies the rate of every state and transition; 0 pauses.
    float speed = 1.0f;
    /// Moves the object by the root bone's ground motion (see above).
    bool applyRootMotion = false;
    /// When false no animation events fire.
    bool fireEvents = true;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    /// The name hash used for parameters, states ("State" and "Layer.State") and tags: 32-bit FNV-1a, signed.
    static constexpr int StringToHash(std::string_view name) { return AnimatorNameHash(name); }
    /// As a time argument of Play: keep playing the state from where it is when it is already playing, else 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    // ---- parameters. Unknown names or the wrong type log one error per name and change nothing (getters: 0).
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    /// Sets a trigger; it stays set until a transition that tests it fires or ResetTrigger clears it.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    /// Whether a parameter with this name hash exists.
    bool HasParameter(int id) const;

    // ---- states. `layer` -1: the first layer that has the state. An unknown state logs one error per hash.
    /// Switches to the state (by short name or "Layer.State") at `normalizedTime` (kKeepTime: see there).
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime) {
        Play(StringToHash(stateName), layer, normalizedTime);
    }
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    /// Cross-fades to the state over `normalizedDuration` times the playing state's length.
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1) {
        CrossFade(StringToHash(stateName), normalizedDuration, layer);
    }
    void CrossFade(int stateHash, float normalizedDuration, int layer = -1);
    /// Cross-fades to the state over `seconds` (of animator time): the weights move linearly, and the state
    /// fading out keeps advancing (and firing its events) until it is gone.
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1) {
        CrossFadeInFixedTime(StringToHash(stateName), seconds, layer);
    }
    void CrossFadeInFixedTime(int stateHash, float seconds, int layer = -1);
    /// The layer's playing state (the one fading out during a transition).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// The state fading in; all zero when the layer is not in transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    /// Whether `layer` has a state with this short name or full path hash.
    bool HasState(int layer, int stateHash) const;

    // ---- layers.
    int GetLayerCount() const;
    /// The layer's name, or "" for an unknown index.
    std::string GetLayerName(int layer) const;
    /// Index of the layer of that name, or -1.
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layer) const;
    /// In [0, 1].
    void SetLayerWeight(int layer, float weight);

    // ---- bones and root motion.
    /// The transform mapped to `bone` by the avatar, or nullptr.
    Transform* GetBoneTransform(HumanBodyBones bone) const;
    /// Whether the avatar is a humanoid (see Avatar::IsHuman).
    bool IsHuman() const { return avatar && avatar->IsHuman(); }
    /// World metres the root moved in the last evaluation.
    Vector3 GetDeltaPosition() const { return deltaPosition_; }
    /// World rotation the root turned by in the last evaluation (new = delta * old).
    Quaternion GetDeltaRotation() const { return deltaRotation_; }
    /// GetDeltaPosition per second of the last evaluation.
    Vector3 GetVelocity() const { return velocity_; }
    /// Degrees per second about world axes (the root's turn about its up axis).
    Vector3 GetAngularVelocity() const { return angularVelocity_; }
    /// Where the root is with the last evaluation's root motion: the object's pose before it plus the delta.
    Vector3 GetRootPosition() const { return rootPosition_; }
    Quaternion GetRootRotation() const { return rootRotation_; }

    /// The controller's clips (names and lengths); empty without a controller.
    const std::vector<std::shared_ptr<const AnimationClip>>& GetClips() const;
    /// Binds again now: bones and their rest pose (as posed now), parameters back to their defaults, layers back to
    /// their default states (entered at the next evaluation), new behaviour instances.
    void Rebind();

    // ---- IK: call from OnAnimatorIK (goals last one IK pass; see HumanoidIK).
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    /// In [0, 1]: 0 keeps the animated position, 1 reaches the goal.
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    /// The goal; before any set in this pass, the animated pose's effector position.
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    Quaternion GetIKRotation(AvatarIKGoal goal) const;
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    void SetLookAtPosition(const Vector3& position);
    /// See LookAtIK for what each weight does.
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                         float clampWeight = 0.5f);

    // ---- stepping.
    /// Samples (states, pose, root motion, events) for `deltaTime` seconds of game time, then runs the IK pass.
    /// The frame does this through AnimationSystem; call it directly to step an animator by hand.
    void Evaluate(float deltaTime);

    /// The behaviour instances of this animator (states' and state machines'), in layer and state order.
    std::vector<StateMachineBehaviour*> GetBehaviours() const;
    /// The first behaviour instance of type T, or nullptr.
    template <class T> T* GetBehaviour() const {
        for (StateMachineBehaviour* b : GetBehaviours())
            if (T* t = dynamic_cast<T*>(b)) return t;
        return nullptr;
    }

    void OnEnable() override;
    void OnDisable() override;

    /// Registers Animator with the type registry (its designer-set fields included).
    static void RegisterType();

private:
    friend class AnimationSystem;
    struct Runtime;

    void Sample(float deltaTime);
    void SolveIK();
    bool EnsureBound() const;
    int ParameterIndex(int id, std::string_view name, AnimatorControllerParameterType type,
                       const char* operation) const;
    int ResolveLayerForState(int stateHash, int layer, const char* operation) const;
    bool ValidLayer(int layer, const char* operation) const;
    void ApplyRootMotion(float deltaTime);
    void FireEvents();

    std::unique_ptr<Runtime> rt_;
    Vector3 deltaPosition_;
    Quaternion deltaRotation_;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    Vector3 rootPosition_;
    Quaternion rootRotation_;
};

} // namespace engine
