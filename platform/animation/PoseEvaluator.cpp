/*
 * Turns the playback state of each layer's state machine into one frame's bone pose, animated
 * parameter values and ground motion. Bind must run first: it resolves track paths to a shared
 * list of bindings, whose indices all the other tables use. Evaluate starts from the rest pose and
 * goes through the layers in order, summing the weighted clips of the playing states and then
 * folding that sum into the pose. Bones are written once at the end, while root motion is returned
 * for the caller to apply.
 */
#include "platform/animation/PoseEvaluator.h"

#include "platform/animation/Avatar.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kMaxLoopsPerStep = 64; // bounds the work of a huge step on a very short looping clip

Quaternion Yaw(float degrees) {
    return Quaternion::AngleAxis(degrees, Vector3::Up());
}

/// The turn of `q` about +Y (its twist), in degrees within (-180, 180].
float YawOf(const Quaternion& q) {
    if (q.y == 0.0f && q.w == 0.0f) return 180.0f; // a half turn about a horizontal axis: no meaningful twist
    // Doubling the half angle can leave the range, which the loops below restore. A 90 degree yaw
    // stored as -q has y and w near -0.707: the arctangent is -135, doubled -270, and one added
    // turn gives 90 again.
    float a = 2.0f * Mathf::Atan2(q.y, q.w) * Mathf::Rad2Deg;
    while (a > 180.0f)
        a -= 360.0f;
    while (a <= -180.0f)
        a += 360.0f;
    return a;
}

Vector3 Planar(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}

// An empty mask admits every path, and so does an empty entry. An entry covers its whole subtree,
// and the test for '/' keeps it to whole names: "Hips" admits "Hips/Spine" but not "HipsExtra".
bool InMask(const std::string& path, const std::vector<std::string>& mask) {
    if (mask.empty()) return true;
    for (const std::string& m : mask)
        if (m.empty() || path == m ||
            (path.size() > m.size() && path.compare(0, m.size(), m) == 0 && path[m.size()] == '/'))
            return true;
    return false;
}

// The second motion is relative to the heading the first one ends with, so its offset is turned by
// that yaw before it is added. Yaw is summed without wrapping.
RootMotionDelta Then(const RootMotionDelta& first, const RootMotionDelta& second) {
    return {first.position + Yaw(first.yawDegrees) * second.position, first.yawDegrees + second.yawDegrees};
}

// Chosen so that Then(d, Inverse(d)) is no motion: the offset is turned back into the end heading
// and negated.
RootMotionDelta Inverse(const RootMotionDelta& d) {
    return {-(Yaw(-d.yawDegrees) * d.position), -d.yawDegrees};
}

/// Ground motion of a track between two clip times inside one play-through.
RootMotionDelta Segment(const BoneTrack& track, const BonePose& rest, float a, float b) {
    // Yaw is measured against the clip's first frame, so a bone whose axes are tilted at the start
    // still counts as heading 0 there.
    const BonePose start = track.Sample(0.0f, rest);
    const BonePose pa = track.Sample(a, rest);
    const BonePose pb = track.Sample(b, rest);
    const Quaternion startInverse = start.rotation.Inverse();
    const float yawA = YawOf(pa.rotation * startInverse);
    const float yawB = YawOf(pb.rotation * startInverse);
    // The offset is expressed in the heading at time a, which is what Then expects. DeltaAngle
    // goes the short way round, so yaw 170 to -170 is a turn of 20 and not -340.
    return {Yaw(-yawA) * Planar(pb.position - pa.position), Mathf::DeltaAngle(yawA, yawB)};
}

/// Ground motion of a track from `from` to `to` seconds of playback (unwrapped), forward.
RootMotionDelta ForwardMotion(const AnimationClip& clip, const BoneTrack& track, const BonePose& rest, float from,
                              float to) {
    const float length = clip.length;
    // A clip that does not loop stops moving the object at its ends, because times outside it
    // clamp to the same frame.
    if (!clip.loop) return Segment(track, rest, Mathf::Clamp(from, 0.0f, length), Mathf::Clamp(to, 0.0f, length));
    RootMotionDelta total;
    // Rounding down also works for times before 0: with length 2, -0.5 falls in cycle -1 at 1.5
    // seconds.
    double cycle = std::floor(static_cast<double>(from) / length);
    float a = static_cast<float>(from - cycle * length);
    // Splits the step at each loop seam, where the track jumps back to its start. For length 2 and
    // a step from 3.5 to 4.5, the first piece runs 1.5 to 2 and the second 0 to 0.5. Motion beyond
    // the loop limit is dropped.
    for (int i = 0; i < kMaxLoopsPerStep; ++i) {
        const float end = static_cast<float>(to - cycle * length);
        total = Then(total, Segment(track, rest, a, std::min(end, length)));
        if (end <= length) break;
        cycle += 1.0;
        a = 0.0f;
    }
    return total;
}

} // namespace

// Returns the index of the binding for a path, adding one if needed, so clips and avatar bones
// that name the same path share a binding. Gives -1 and a warning if the path names nothing;
// failures are not remembered, so each further track with that path warns again.
int PoseEvaluator::BindPath(const std::string& path, Transform& root, std::vector<std::string>& warnings) {
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].path == path) return static_cast<int>(i);
    Transform* t = path.empty() ? &root : root.Find(path);
    if (!t) {
        warnings.push_back("bone path '" + path + "' names no transform below '" + root.GetGameObject().GetName() +
                           "'");
        return -1;
    }
    Binding b;
    b.transform = t;
    b.path = path;
    // The rest pose is whatever the transform holds at this moment. Binding again after frames
    // have been written takes the animated pose as rest.
    b.rest = {t->GetLocalPosition(), t->GetLocalRotation(), t->GetLocalScale()};
    b.isObject = t == &root;
    bindings_.push_back(std::move(b));
    return static_cast<int>(bindings_.size()) - 1;
}

// Keeps a pointer to the controller, which must therefore outlive its use here. The tables built
// below hold clip, layer, track and parameter indices, so any change to those lists calls for
// another Bind.
std::vector<std::string> PoseEvaluator::Bind(const AnimatorController& controller, const Avatar* avatar,
                                             Transform& root) {
    std::vector<std::string> warnings;
    controller_ = &controller;
    root_ = &root;
    rootPath_ = avatar ? avatar->rootMotionBone : std::string();
    bindings_.clear();
    trackBindings_.clear();
    rootTracks_.clear();
    const auto& clips = controller.GetClips();
    for (const auto& clip : clips) {
        std::vector<int> map;
        for (const BoneTrack& track : clip->tracks) {
            const int b = BindPath(track.path, root, warnings);
            // Failed tracks are stored as -1 instead of being left out, so that the position in
            // the map stays the track's index in its clip.
            map.push_back(b);
            if (b < 0) continue;
            Binding& binding = bindings_[static_cast<std::size_t>(b)];
            // A channel is marked if any clip animates it. WriteBones leaves the other channels
            // alone, so values set elsewhere survive.
            binding.position = binding.position || track.hasPosition;
            binding.rotation = binding.rotation || track.rotationMode != RotationCurveMode::None;
            binding.scale = binding.scale || track.hasScale;
        }
        trackBindings_.push_back(std::move(map));
        rootTracks_.push_back(clip->FindTrack(rootPath_));
    }
    // A humanoid's bones all belong to the animator: each frame starts them from the rest pose (or the clips), so
    // IK and look-at always work from the animated pose instead of piling up on last frame's result.
    if (avatar) {
        // These warnings are discarded: HumanoidIK::Bind reports the same avatar paths, and each
        // would appear twice.
        std::vector<std::string> reportedByIK;
        for (std::size_t i = 0; i < static_cast<std::size_t>(HumanBodyBones::LastBone); ++i) {
            const std::string& path = avatar->GetBonePath(static_cast<HumanBodyBones>(i));
            if (path.empty()) continue;
            const int b = BindPath(path, root, reportedByIK);
            if (b >= 0) bindings_[static_cast<std::size_t>(b)].rotation = true;
        }
    }
    // Stays -1 when neither a clip nor an avatar bone has bound the root path; Evaluate then
    // returns no root motion.
    rootBinding_ = -1;
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].path == rootPath_) rootBinding_ = static_cast<int>(i);

    // Which bones each layer may move: those its clips animate, inside its mask.
    inLayer_.assign(controller.layers.size(), std::vector<std::uint8_t>(bindings_.size(), 0));
    for (std::size_t l = 0; l < controller.layers.size(); ++l) {
        const AnimatorControllerLayer& layer = controller.layers[l];
        // Covers a state's own clip and its blend tree children alike; a negative index means
        // there is no clip.
        auto mark = [&](int clip) {
            if (clip < 0) return;
            for (const int b : trackBindings_[static_cast<std::size_t>(clip)])
                if (b >= 0 && InMask(bindings_[static_cast<std::size_t>(b)].path, layer.mask))
                    inLayer_[l][static_cast<std::size_t>(b)] = 1;
        };
        for (const AnimatorState& s : layer.states) {
            mark(s.clipIndex);
            for (const BlendTreeChild& c : s.blendTree.children)
                mark(c.clipIndex);
        }
    }
    // Sized only now that the list of bindings is complete, so that a binding index is valid in
    // both tables.
    pose_.assign(bindings_.size(), BonePose{});
    accum_.assign(bindings_.size(), Accum{});
    floats_.assign(controller.parameters.size(), FloatAccum{});
    return warnings;
}

// A track's positions are local to the bone's parent, so the motion of a child bone is in its
// parent's axes. If the root bone is the animator's object, that object itself is returned.
Transform* PoseEvaluator::RootMotionSpace() const {
    if (rootBinding_ < 0) return nullptr;
    Transform* bone = bindings_[static_cast<std::size_t>(rootBinding_)].transform.Get();
    if (!bone) return nullptr;
    if (bindings_[static_cast<std::size_t>(rootBinding_)].isObject) return bone;
    return bone->GetParent();
}

BonePose PoseEvaluator::SampleTrack(int clip, int track, float seconds, int binding, bool extract) const {
    const BoneTrack& t =
        controller_->GetClips()[static_cast<std::size_t>(clip)]->tracks[static_cast<std::size_t>(track)];
    const BonePose& rest = bindings_[static_cast<std::size_t>(binding)].rest;
    BonePose pose = t.Sample(seconds, rest);
    if (extract && binding == rootBinding_) {
        // Hold the bone at its ground position and heading from the clip's start; the object takes the rest.
        const BonePose start = t.Sample(0.0f, rest);
        // Only the ground offset is removed and height stays in the pose: a bone that starts at
        // (0, 1, 0) and is sampled at (0.2, 1.1, 3) is posed at (0, 1.1, 0).
        pose.position = pose.position - Planar(pose.position - start.position);
        // The yaw is taken off from the left, in the parent's axes, so any lean of the bone
        // remains.
        pose.rotation = Yaw(-YawOf(pose.rotation * start.rotation.Inverse())) * pose.rotation;
    }
    return pose;
}

void PoseEvaluator::ClearLayer(int layer) {
    const auto& in = inLayer_[static_cast<std::size_t>(layer)];
    // Only this layer's bones need clearing, since CombineLayer skips the others. Parameters
    // belong to no layer's mask, so all their sums are reset.
    for (std::size_t b = 0; b < accum_.size(); ++b)
        if (in[b]) accum_[b] = Accum{};
    for (FloatAccum& f : floats_)
        f = FloatAccum{};
    layerRoot_ = {};
    layerRootWeight_ = 0.0f;
}

// Adds one state's clips to the layer's sums without normalizing them; CombineLayer does that once
// the current and the next state are both in. Call ClearLayer before the first state of a layer.
void PoseEvaluator::AccumulateState(int layer, const StateMachinePlayer& player, const StatePlayback& playback,
                                    float weight, const AnimatorParameters& parameters, bool additive, bool extract) {
    if (playback.state < 0 || weight <= 0.0f) return;
    const AnimatorState& state = player.Layer().states[static_cast<std::size_t>(playback.state)];
    const StateMotion motion = EvaluateStateMotion(*controller_, state, parameters);
    const auto& in = inLayer_[static_cast<std::size_t>(layer)];
    for (int m = 0; m < motion.count; ++m) {
        const float w = weight * motion.weight[static_cast<std::size_t>(m)];
        const int clipIndex = motion.clipIndex[static_cast<std::size_t>(m)];
        // Skipping here also keeps weightless clips out of the weight sum that CombineLayer
        // divides by.
        if (w <= 0.0f || clipIndex < 0) continue;
        const AnimationClip& clip = *controller_->GetClips()[static_cast<std::size_t>(clipIndex)];
        const float seconds = clip.WrapTime(playback.normalizedTime * clip.length);
        const auto& map = trackBindings_[static_cast<std::size_t>(clipIndex)];
        for (std::size_t t = 0; t < map.size(); ++t) {
            const int b = map[t];
            if (b < 0 || !in[static_cast<std::size_t>(b)]) continue;
            BonePose pose = SampleTrack(clipIndex, static_cast<int>(t), seconds, b, extract);
            if (additive) {
                // An additive clip counts as its difference from its own first frame. The rotation
                // difference is in the bone's own axes, which is why CombineLayer multiplies it on
                // from the right.
                const BonePose ref = SampleTrack(clipIndex, static_cast<int>(t), 0.0f, b, extract);
                pose.position = pose.position - ref.position;
                pose.rotation = ref.rotation.Inverse() * pose.rotation;
                // Scale differences are ratios; where the first frame's scale is 0 there is no
                // ratio, and 1 changes nothing.
                pose.scale = {ref.scale.x != 0.0f ? pose.scale.x / ref.scale.x : 1.0f,
                              ref.scale.y != 0.0f ? pose.scale.y / ref.scale.y : 1.0f,
                              ref.scale.z != 0.0f ? pose.scale.z / ref.scale.z : 1.0f};
            }
            Accum& a = accum_[static_cast<std::size_t>(b)];
            a.position += pose.position * w;
            a.scale += pose.scale * w;
            // q and -q are one rotation: add each in the hemisphere of what is summed so far.
            Quaternion q = pose.rotation;
            // An empty sum has no hemisphere of its own, so the first clip is compared with the
            // rest rotation, or with identity for a difference.
            const Quaternion& ref = a.weight > 0.0f ? a.rotation
                                                    : (additive ? Quaternion::Identity()
                                                                : bindings_[static_cast<std::size_t>(b)].rest.rotation);
            if (Quaternion::Dot(q, ref) < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
            a.rotation = {a.rotation.x + q.x * w, a.rotation.y + q.y * w, a.rotation.z + q.z * w,
                          a.rotation.w + q.w * w};
            // Counts only clips that animate this bone. Halfway through a transition where just
            // the next state moves an arm, the arm's weight ends at 0.5 and CombineLayer gives it
            // half the influence.
            a.weight += w;
        }
        // Float tracks drive parameters whatever the layer's mask says; an entry below 0 has no
        // parameter to drive.
        const auto& drives = controller_->GetFloatTrackParameters(clipIndex);
        for (std::size_t f = 0; f < drives.size(); ++f) {
            if (drives[f] < 0) continue;
            FloatAccum& acc = floats_[static_cast<std::size_t>(drives[f])];
            acc.sum += clip.floatTracks[f].curve.Evaluate(seconds) * w;
            acc.weight += w;
        }
    }
}

// Blends the ground motion of a state's clips over one stretch of playback, using the same clip
// weights as the pose.
RootMotionDelta PoseEvaluator::StateRootMotion(const StateMachinePlayer& player, const PlaybackPass& pass,
                                               const AnimatorParameters& parameters) const {
    RootMotionDelta sum;
    if (pass.state < 0 || rootBinding_ < 0) return sum;
    const AnimatorState& state = player.Layer().states[static_cast<std::size_t>(pass.state)];
    const StateMotion motion = EvaluateStateMotion(*controller_, state, parameters);
    const BonePose& rest = bindings_[static_cast<std::size_t>(rootBinding_)].rest;
    for (int m = 0; m < motion.count; ++m) {
        const int clipIndex = motion.clipIndex[static_cast<std::size_t>(m)];
        const int track = clipIndex >= 0 ? rootTracks_[static_cast<std::size_t>(clipIndex)] : -1;
        // A clip without a root track adds no motion, yet its weight is not redistributed: a 2
        // unit step at weight 0.5 beside such a clip moves the object 1 unit.
        if (track < 0) continue;
        const AnimationClip& clip = *controller_->GetClips()[static_cast<std::size_t>(clipIndex)];
        const BoneTrack& t = clip.tracks[static_cast<std::size_t>(track)];
        // These seconds are not wrapped, so ForwardMotion can see how many loops were crossed:
        // 1.75 to 2.25 on a 2 second clip becomes 3.5 to 4.5.
        const float from = pass.from * clip.length;
        const float to = pass.to * clip.length;
        // Backward playback is measured forward over the same stretch and then inverted, so
        // ForwardMotion never meets a reversed range.
        const RootMotionDelta d =
            to >= from ? ForwardMotion(clip, t, rest, from, to) : Inverse(ForwardMotion(clip, t, rest, to, from));
        const float w = motion.weight[static_cast<std::size_t>(m)];
        sum.position += d.position * w;
        sum.yawDegrees += d.yawDegrees * w;
    }
    return sum;
}

// Folds the layer's sums into the pose that the layers below have built. Additive layers put their
// difference on top, while others blend from that pose toward their own average.
void PoseEvaluator::CombineLayer(int layer, float layerWeight, bool additive) {
    const auto& in = inLayer_[static_cast<std::size_t>(layer)];
    for (std::size_t b = 0; b < accum_.size(); ++b) {
        const Accum& a = accum_[b];
        // A bone without weight keeps what lower layers gave it, and the divisions below never
        // meet a zero.
        if (!in[b] || a.weight <= 0.0f) continue;
        BonePose& out = pose_[b];
        if (additive) {
            // The missing weight adds nothing: identity rotation, zero offset, unit scale.
            const float rest = std::max(0.0f, 1.0f - a.weight);
            const Quaternion dq =
                Quaternion(a.rotation.x, a.rotation.y, a.rotation.z, a.rotation.w + rest).Normalized();
            // Not divided by the weight, since the missing part counts as a zero offset.
            out.position += a.position * layerWeight;
            out.rotation = (out.rotation * Quaternion::Slerp(Quaternion::Identity(), dq, layerWeight)).Normalized();
            // A ratio of 2 at weight 0.5 sums to 1, the missing 0.5 is added as unit scale, and
            // the bone is scaled by 1.5 at full layer weight.
            const Vector3 ds = a.scale + Vector3::One() * rest;
            out.scale = Vector3::Scale(out.scale, Vector3::LerpUnclamped(Vector3::One(), ds, layerWeight));
            continue;
        }
        // Clips that cover the bone only in part pull it only in part: weight 0.5 in a layer at
        // full weight moves it halfway from the lower layers' pose.
        const float share = layerWeight * std::min(a.weight, 1.0f);
        // Dividing turns the weighted sums into averages; the rotation sum needs only normalizing,
        // as its length carries no meaning.
        const BonePose mine{a.position / a.weight, a.rotation.Normalized(), a.scale / a.weight};
        out.position = Vector3::LerpUnclamped(out.position, mine.position, share);
        out.rotation = Quaternion::Slerp(out.rotation, mine.rotation, share);
        out.scale = Vector3::LerpUnclamped(out.scale, mine.scale, share);
    }
}

void PoseEvaluator::WriteBones() {
    for (std::size_t b = 0; b < bindings_.size(); ++b) {
        const Binding& binding = bindings_[b];
        // The animator's own object is never written here, because its motion is handed back as
        // root motion.
        Transform* t = binding.isObject ? nullptr : binding.transform.Get();
        if (!t) continue;
        if (binding.position) t->SetLocalPosition(pose_[b].position);
        if (binding.rotation) t->SetLocalRotation(pose_[b].rotation);
        if (binding.scale) t->SetLocalScale(pose_[b].scale);
    }
}

// Computes the frame and writes the bones. The players and layer weights are matched to the
// controller's layers by index, and the parameters must be indexed like the bound controller's
// list.
RootMotionDelta PoseEvaluator::Evaluate(const std::vector<StateMachinePlayer>& players,
                                        const std::vector<float>& layerWeights, AnimatorParameters& parameters,
                                        bool extractRootMotion) {
    RootMotionDelta root;
    if (!controller_) return root;
    // Starting from rest keeps last frame's result out of this one, and a bone that no layer moves
    // settles at rest.
    for (std::size_t b = 0; b < bindings_.size(); ++b)
        pose_[b] = bindings_[b].rest;
    for (std::size_t l = 0; l < players.size() && l < inLayer_.size(); ++l) {
        const int layer = static_cast<int>(l);
        const StateMachinePlayer& player = players[l];
        const bool additive = controller_->layers[l].blending == AnimatorLayerBlendingMode::Additive;
        const float weight = Mathf::Clamp01(layerWeights[l]);
        ClearLayer(layer);
        const float progress = player.TransitionProgress();
        const bool fading = player.InTransition();
        // The two fade weights add up to 1, so a bone that both states fully animate ends with
        // full weight.
        AccumulateState(layer, player, player.Current(), fading ? 1.0f - progress : 1.0f, parameters, additive,
                        extractRootMotion);
        if (fading) AccumulateState(layer, player, player.Next(), progress, parameters, additive, extractRootMotion);
        CombineLayer(layer, weight, additive);

        for (std::size_t p = 0; p < floats_.size(); ++p) {
            const FloatAccum& f = floats_[p];
            if (f.weight > 0.0f) {
                const int index = static_cast<int>(p);
                // Written back at once, so the root motion below and the layers that follow are
                // evaluated with the new value.
                parameters.SetFloat(index, Mathf::LerpUnclamped(parameters.GetFloat(index), f.sum / f.weight,
                                                                weight * std::min(f.weight, 1.0f)));
            }
        }

        // The mask applies to root motion too: a layer that may not move the root bone does not
        // move the object.
        if (rootBinding_ >= 0 && inLayer_[l][static_cast<std::size_t>(rootBinding_)]) {
            RootMotionDelta mine;
            float share = 0.0f;
            // Each pass covers one state's stretch of playback. Their weights are summed, so that
            // the average below is taken over the passes that really counted.
            for (int i = 0; i < player.PassCount(); ++i) {
                const PlaybackPass& pass = player.Pass(i);
                if (pass.weight <= 0.0f) continue;
                const RootMotionDelta d = StateRootMotion(player, pass, parameters);
                mine.position += d.position * pass.weight;
                mine.yawDegrees += d.yawDegrees * pass.weight;
                share += pass.weight;
            }
            if (additive) {
                // Additive motion goes on top of the lower layers' motion and needs no averaging.
                root.position += mine.position * weight;
                root.yawDegrees += mine.yawDegrees * weight;
            } else if (share > 0.0f) {
                // Same rule as for bones: at layer weight 0.5 and a full share, the result lies
                // halfway between the lower layers' motion and this layer's.
                const float s = weight * std::min(share, 1.0f);
                root.position = Vector3::LerpUnclamped(root.position, mine.position / share, s);
                root.yawDegrees = Mathf::LerpUnclamped(root.yawDegrees, mine.yawDegrees / share, s);
            }
        }
    }
    // Waits until every layer is combined, so no transform receives a half-blended pose.
    WriteBones();
    return root;
}

} // namespace engine
