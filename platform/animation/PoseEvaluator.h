#pragma once
// Turns the playing states of every layer into bone poses: binds the clips' bone paths to transforms below the
// animator's object, samples the clips, blends states by weight and layers by weight and blending mode, writes the
// bones' local transforms, drives Float parameters from float tracks, and measures root motion.
//
// Blending: inside a layer, states and blend-tree children are averaged by weight (rotations by normalised
// weighted sum along the shorter arc). An Override layer then moves each bone it animates from the pose below it
// toward its own by the layer weight times the share of the layer's weight that animates the bone, so a state that
// does not animate a bone leaves that bone to the layers below (the base layer starts from the rest pose taken when
// bound). An Additive layer adds each clip's difference from the clip's first frame, scaled by the layer weight.
//
// The bones an avatar maps always have their rotation written (the rest pose where no clip animates them).
//
// Root motion: the root bone's motion projected on the ground, i.e. its translation in the XZ plane of its parent
// and its turn about the parent's +Y. When extracted, that part is removed from the bone (which keeps its height,
// tilt and lean) and reported as a delta for the animator to move its object by. Tracks on the animator's object
// itself (path "") are never written to it: they are root motion when the root bone is "", else ignored.
//
// Nothing is allocated per frame once bound.

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorParameters.h"
#include "platform/animation/StateMachinePlayer.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Avatar;

/// A frame's root motion in the root bone's parent frame, turned to the heading the root had at the frame's start:
/// metres in the parent's XZ plane, and degrees about the parent's +Y.
struct RootMotionDelta {
    Vector3 position;
    float yawDegrees = 0.0f;
};

class PoseEvaluator {
public:
    /// Binds the controller's bone paths to transforms below `root` and takes their current local poses as the rest
    /// pose. Returns a warning for each path that names no transform.
    std::vector<std::string> Bind(const AnimatorController& controller, const Avatar* avatar, Transform& root);

    /// Samples and blends every layer and writes the bones. `layerWeights` has one weight per layer. Float tracks
    /// write their parameters. With `extractRootMotion` the root bone's ground motion is taken off the bone.
    RootMotionDelta Evaluate(const std::vector<StateMachinePlayer>& players, const std::vector<float>& layerWeights,
                             AnimatorParameters& parameters, bool extractRootMotion);

    /// The transform root motion is expressed in (the root bone's parent, or the animator's object when the root
    /// bone is the object itself); nullptr when no clip animates the root bone.
    Transform* RootMotionSpace() const;

    /// Number of bound transforms.
    std::size_t BindingCount() const { return bindings_.size(); }

private:
    struct Binding {
        Handle<Transform> transform;
        std::string path;
        BonePose rest;
        bool position = false; // channels animated by some clip
        bool rotation = false;
        bool scale = false;
        bool isObject = false; // the animator's own object: never written
    };
    struct Accum {
        Vector3 position;
        Quaternion rotation{0.0f, 0.0f, 0.0f, 0.0f};
        Vector3 scale;
        float weight = 0.0f;
    };
    struct FloatAccum {
        float sum = 0.0f;
        float weight = 0.0f;
    };

    void ClearLayer(int layer);
    void AccumulateState(int layer, const StateMachinePlayer& player, const StatePlayback& playback, float weight,
                         const AnimatorParameters& parameters, bool additive, bool extract);
    RootMotionDelta StateRootMotion(const StateMachinePlayer& player, const PlaybackPass& pass,
                                    const AnimatorParameters& parameters) const;
    void CombineLayer(int layer, float layerWeight, bool additive);
    void WriteBones();
    BonePose SampleTrack(int clip, int track, float seconds, int binding, bool extract) const;
    int BindPath(const std::string& path, Transform& root, std::vector<std::string>& warnings);

    const AnimatorController* controller_ = nullptr;
    Handle<Transform> root_;
    std::string rootPath_;
    int rootBinding_ = -1;
    std::vector<Binding> bindings_;
    /// [clip][track] -> binding index or -1.
    std::vector<std::vector<int>> trackBindings_;
    /// [clip] -> index of the root bone's track or -1.
    std::vector<int> rootTracks_;
    /// [layer][binding] -> whether the layer may move the bone (animated by one of its clips, inside its mask).
    std::vector<std::vector<std::uint8_t>> inLayer_;
    std::vector<BonePose> pose_;
    std::vector<Accum> accum_;
    std::vector<FloatAccum> floats_;
    RootMotionDelta layerRoot_;
    float layerRootWeight_ = 0.0f;
};

} // namespace engine
