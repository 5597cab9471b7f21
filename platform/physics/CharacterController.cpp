/*
 * Moves an upright capsule through the physics world by sweeps, sliding it along what it meets.
 * Move sets up a Mover, which pushes the capsule out of overlaps, then sweeps up, sideways and
 * down while it gathers flags and touched colliders. The result goes to the Bullet object and the
 * Transform before Report runs the hit callbacks, so handlers see the final position. Whether the
 * controller was grounded beforehand decides if a move may climb a step. SimpleMove adds a
 * gathered fall speed on top of Move.
 */
#include "platform/physics/CharacterController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/ColliderSync.h"
#include "platform/physics/detail/Queries.h"
#include "platform/physics/detail/ShapeMath.h"
#include "platform/physics/detail/WorldCore.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

namespace {
// Sweeps per Slide call; motion still left after the last one is dropped.
constexpr int kMaxSlides = 5;
constexpr int kMaxDepenetrations = 4;
/// Normals pointing down more than this are ceilings.
constexpr float kCeilingY = -0.1f;
// Motions shorter than this count as none, which also keeps the division by length in Slide well
// defined.
constexpr float kTiny = 1e-5f;
} // namespace

// The first contact with one collider during a move, kept until Report. The collider is held by
// Handle because a callback may destroy it before its turn comes.
struct CharacterController::Touch {
    Handle<Collider> collider;
    Vector3 point;
    Vector3 normal;
    Vector3 direction;
    float travelled = 0.0f;
};

/// One Move: the sweeps of the capsule through the world, the flags and the colliders touched.
class CharacterController::Mover {
public:
    // The phase decides what a contact does in Slide: Up stops at the first one, Side treats steep
    // ground as a wall, and Down stops on walkable ground.
    enum class Phase { Up, Side, Down };

    // Reads the settings once and limits them for this move without writing back to the
    // controller's fields. A slope limit of 45 degrees becomes a cosine of about 0.707, to be
    // compared with the y of a contact normal.
    Mover(CharacterController& cc, detail::ColliderState& state) : cc_(cc), state_(state) {
        filter_.layerMask = state.core->filter.MaskOf(state.layer);
        filter_.hitTriggers = false;
        filter_.self = &cc;
        filter_.core = state.core;
        filter_.skipReceding = true;
        cosSlope_ = std::cos(std::clamp(cc.slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
        skin_ = cc.skinWidth > 0.0f ? cc.skinWidth : 0.001f;
        // The upper bound is itself kept at 0 or more, since std::clamp needs low <= high.
        stepOffset_ = std::clamp(cc.stepOffset, 0.0f, std::max(cc.height, 0.0f));
    }

    /// Pushes `pos` out of whatever the capsule overlaps there.
    void Depenetrate(Vector3& pos) {
        for (int i = 0; i < kMaxDepenetrations; ++i) {
            // The overlap test reads the Bullet object's transform, so the object has to follow
            // `pos` on each round.
            Place(pos);
            const std::vector<detail::Penetration> found = detail::Penetrations(*state_.core, *state_.object, filter_);
            if (found.empty()) return;
            // Only the deepest overlap is resolved per round, as that push can clear or change the
            // others. The extra half skin leaves a gap: depth 0.1 with a skin of 0.08 pushes by
            // 0.14.
            const auto deepest = std::max_element(found.begin(), found.end(),
                                                  [](const auto& a, const auto& b) { return a.depth < b.depth; });
            pos += deepest->direction * (deepest->depth + skin_ * 0.5f);
        }
    }

    /// The whole move from `pos`, with or without first lifting by the step offset.
    void Attempt(Vector3& pos, const Vector3& motion, bool lift) {
        // With height 2 and radius 0.5 the feet are 1 below the centre; the radius counts when the
        // capsule is short enough to be a sphere.
        feet_ = pos.y - std::max(cc_.height * 0.5f, cc_.radius);
        const float vertical = motion.y;
        const Vector3 horizontal(motion.x, 0.0f, motion.z);
        float lifted = 0.0f;
        if (lift) {
            const float before = pos.y;
            // Not recorded: bumping a ceiling during the trial lift must not set flags or report a
            // touch. A low ceiling can also cut the lift short, so the height really gained is
            // measured.
            Slide(pos, Vector3::Up() * stepOffset_, Phase::Up, false);
            lifted = pos.y - before;
        }
        if (vertical > 0.0f) Slide(pos, Vector3::Up() * vertical, Phase::Up, true);
        Slide(pos, horizontal, Phase::Side, true);
        // The drop takes back the lift as well as the asked fall: motion.y of -0.1 after a lift of
        // 0.3 goes down by up to 0.4.
        const float down = std::max(-vertical, 0.0f) + lifted;
        if (down > 0.0f) Slide(pos, Vector3::Down() * down, Phase::Down, true);
    }

    /// Moves the capsule's Bullet object to `pos`, so that contact tests and other queries see it there.
    void Place(const Vector3& pos) {
        state_.pose = {pos, Quaternion::Identity()};
        state_.object->setWorldTransform(state_.pose.ToBt());
        // Moving the transform alone leaves the old bounds in the broadphase, and queries would
        // look for the capsule in the wrong place.
        state_.core->world.updateSingleAabb(state_.object.get());
    }

    // Clears what a rejected step attempt gathered, so that the second attempt starts clean.
    // `feet_` needs no reset because Attempt sets it first.
    void Reset() {
        flags = CollisionFlags::None;
        touches.clear();
        landedWalkable = false;
        travelled_ = 0.0f;
        liftCredit_ = 0.0f;
    }

    CollisionFlags flags = CollisionFlags::None;
    std::vector<Touch> touches;
    // Set when a Down sweep ends on walkable ground; Move uses it to accept or reject a step.
    bool landedWalkable = false;

private:
    // The small tolerance keeps a slope exactly at the limit walkable despite rounding.
    bool Walkable(const Vector3& n) const { return n.y >= cosSlope_ - 1e-4f; }

    /// The surface's own normal at a sweep contact, sampled just beyond the contact away from the capsule's axis:
    /// at a step's edge the capsule touches a corner whose contact normal leans, while the step's top is flat; on a
    /// slope both agree.
    Vector3 SurfaceNormal(const RaycastHit& hit, const Vector3& pos) const {
        Vector3 outward(hit.point.x - pos.x, 0.0f, hit.point.z - pos.z);
        outward = outward.Normalized() * 0.02f;
        // The ray starts 2 cm outward and 5 cm above the contact and runs 10 cm, so it ends 5 cm
        // below the contact's height. A miss, or a hit on another collider, falls back to the
        // sweep's normal.
        const Vector3 from = hit.point + outward + Vector3::Up() * 0.05f;
        const auto ray = detail::RayClosest(*state_.core, from, Vector3::Down(), 0.1f, filter_);
        return ray && ray->collider == hit.collider ? ray->normal : hit.normal;
    }

    /// Whether a contact is ground to walk on. A leaning contact (a corner, a step's edge) counts only when it is
    /// a real slope, or the surface behind it is walkable and no higher above the feet than the step offset.
    bool WalkableContact(const RaycastHit& hit, const Vector3& pos, Phase phase) const {
        // Measured from the feet at the start of the move, not from the lifted capsule. A step
        // offset of 0.3 and a skin of 0.08 accept contacts up to 0.38 high.
        const bool lowEnough = hit.point.y - feet_ <= stepOffset_ + skin_;
        if (Walkable(hit.normal)) {
            if (phase != Phase::Side || hit.normal.y > 0.999f || lowEnough) return true;
            // A high, leaning contact counts as a slope only if the surface agrees with it to
            // within about 8 degrees (cosine 0.99). On an edge the two normals differ, and the
            // contact is refused.
            return Vector3::Dot(SurfaceNormal(hit, pos), hit.normal) > 0.99f;
        }
        return phase == Phase::Down && lowEnough && Walkable(SurfaceNormal(hit, pos));
    }

    // Sweeps along `motion`, stops a skin short of the hit, removes the part of the motion that
    // runs into the surface and repeats with the rest. `record` is false only for the step lift.
    void Slide(Vector3& pos, Vector3 motion, Phase phase, bool record) {
        const Vector3 original = motion;
        Vector3 firstNormal;
        bool haveFirst = false;
        btConvexShape& shape = static_cast<btConvexShape&>(*state_.shape);
        for (int i = 0; i < kMaxSlides; ++i) {
            const float length = motion.Magnitude();
            if (length < kTiny) return;
            const Vector3 dir = motion / length;
            // Looking one skin further finds what the capsule would come closer to than the skin.
            const btTransform from(btQuaternion::getIdentity(), detail::ToBt(pos));
            const auto hit = detail::SweepClosest(*state_.core, shape, from, dir, length + skin_, filter_);
            if (!hit) {
                pos += motion;
                Travel(length, phase, record);
                return;
            }
            // The skin is a gap along the surface normal, so a slanted approach must stop earlier:
            // with a skin of 0.08, head on it backs off 0.08, and at 60 degrees from the normal
            // 0.16. The floor of 0.2 limits this to five skins at grazing angles.
            const float approach = std::max(-Vector3::Dot(dir, hit->normal), 0.2f);
            // The lower bound stops a capsule already inside the skin from being moved backwards;
            // the upper one is needed because the sweep looked further than the motion.
            const float advance = std::clamp(hit->distance - skin_ / approach, 0.0f, length);
            pos += dir * advance;
            Travel(advance, phase, record);
            const bool walkable = WalkableContact(*hit, pos, phase);
            if (record) Record(*hit, dir, walkable);
            if (phase == Phase::Down && walkable) {
                landedWalkable = true;
                return; // standing: gravity does not slide the controller down a walkable slope
            }
            // No sliding along a ceiling: an upward sweep must not shift the capsule sideways.
            if (phase == Phase::Up) return;
            Vector3 n = hit->normal;
            if (phase == Phase::Side && !walkable && n.y > kCeilingY) {
                // Too steep to walk up: it acts as a wall.
                const Vector3 flat(n.x, 0.0f, n.z);
                // Dropping the y part keeps the slide from turning sideways motion into a climb. A
                // normal with almost no horizontal part is left alone, as it has no direction to
                // normalize.
                if (flat.SqrMagnitude() > 1e-8f) n = flat.Normalized();
            }
            Vector3 remaining = dir * (length - advance);
            const float into = Vector3::Dot(remaining, n);
            // Only motion into the surface is removed. For (1, 0, 0) against n = (-0.6, 0, 0.8),
            // `into` is -0.6 and (0.64, 0, 0.48) remains.
            if (into < 0.0f) remaining -= n * into;
            if (haveFirst && Vector3::Dot(firstNormal, n) < 0.999f) {
                // In a corner between two surfaces only the line along both is free.
                const Vector3 crease = Vector3::Cross(firstNormal, n).Normalized();
                remaining = crease * Vector3::Dot(remaining, crease);
            }
            // Overwritten on each round, so it holds the previous contact's normal and the crease
            // is formed from the latest two surfaces.
            firstNormal = n;
            haveFirst = true;
            // Ends the slide once it would no longer make headway along the asked motion, which
            // stops it bouncing back and forth in sharp corners.
            if (Vector3::Dot(remaining, original) <= 0.0f) return;
            motion = remaining;
        }
    }

    /// Counts the distance moved toward the asked motion: the step lift and the drop that undoes it are not.
    void Travel(float distance, Phase phase, bool record) {
        if (!record) {
            liftCredit_ += distance;
            return;
        }
        // After a lift of 0.3, a drop of 0.4 uses up the 0.3 of credit and adds only 0.1 to the
        // distance.
        const float undone = phase == Phase::Down ? std::min(distance, liftCredit_) : 0.0f;
        liftCredit_ -= undone;
        travelled_ += distance - undone;
    }

    // Called after Travel, so the stored distance runs up to this contact. The flags are updated
    // before the search for an earlier touch: a second contact with the same collider can still
    // add a flag, but not another callback.
    void Record(const RaycastHit& hit, const Vector3& dir, bool walkable) {
        if (walkable)
            flags |= CollisionFlags::Below;
        else if (hit.normal.y < kCeilingY)
            flags |= CollisionFlags::Above;
        else
            flags |= CollisionFlags::Sides;
        for (const Touch& t : touches)
            if (t.collider == hit.collider) return;
        touches.push_back({hit.collider, hit.point, hit.normal, dir, travelled_});
    }

    CharacterController& cc_;
    detail::ColliderState& state_;
    detail::QueryFilter filter_;
    float cosSlope_ = 0.7f;
    float skin_ = 0.08f;
    float travelled_ = 0.0f;
    // Lift height not yet taken back by a Down sweep.
    float liftCredit_ = 0.0f;
    float stepOffset_ = 0.3f;
    /// Height of the capsule's bottom where the move started: the ground a step is measured from.
    float feet_ = 0.0f;
};

detail::ShapeKey CharacterController::GetShapeKey() const {
    return {{center.x, center.y, center.z, radius, height}, 0};
}

// The scale parameter is unused: radius and height are taken as world metres whatever the object's
// scale.
void CharacterController::BuildShape(detail::ColliderState& state, const Vector3&) const {
    float r = radius;
    if (!(r > 0.0f)) {
        Log::Error("CharacterController on '{0}': radius {1} is not above 0; using 0.001 m.", GetGameObject().GetName(),
                   radius);
        r = 0.001f;
    }
    // Bullet wants the length without the caps: height 2 and radius 0.5 give 1, and a height below
    // 2 * r gives a sphere.
    state.shape = std::make_unique<btCapsuleShape>(r, std::max(height - 2.0f * r, 0.0f));
}

Vector3 CharacterController::ClosestPoint(const Vector3& position) const {
    const Transform& t = GetTransform();
    // The centre offset turns with the object, but the capsule's own axis stays world up, as in
    // Mover::Place.
    const Vector3 c = t.GetPosition() + t.GetRotation() * center;
    const float r = Mathf::Abs(radius);
    const float half = std::max(height * 0.5f - r, 0.0f);
    return detail::ClosestOnCapsule(position, c - Vector3::Up() * half, c + Vector3::Up() * half, r);
}

// Logs settings that are out of range, once per change of the four values rather than on each
// move. It corrects nothing; Mover and Move apply the limits themselves.
void CharacterController::CheckSettings() {
    const std::array<float, 4> now{slopeLimit, stepOffset, skinWidth, minMoveDistance};
    if (checked_ && now == *checked_) return;
    checked_ = now;
    const std::string& name = GetGameObject().GetName();
    if (!(slopeLimit >= 0.0f && slopeLimit <= 90.0f))
        Log::Error("CharacterController on '{0}': slopeLimit {1} is outside 0 to 90 degrees; using {2}.", name,
                   slopeLimit, std::clamp(slopeLimit, 0.0f, 90.0f));
    if (!(stepOffset >= 0.0f && stepOffset <= height))
        Log::Error("CharacterController on '{0}': stepOffset {1} is outside 0 to the height {2}; using {3}.", name,
                   stepOffset, height, std::clamp(stepOffset, 0.0f, std::max(height, 0.0f)));
    if (!(skinWidth > 0.0f))
        Log::Error("CharacterController on '{0}': skinWidth {1} is not above 0; using 0.001 m.", name, skinWidth);
    if (!(minMoveDistance >= 0.0f))
        Log::Error("CharacterController on '{0}': minMoveDistance {1} is negative; using 0.", name, minMoveDistance);
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    detail::ColliderState* s = GetState();
    if (!s) {
        Log::Warning("CharacterController on '{0}': Move while the controller is not in the world does nothing.",
                     GetGameObject().GetName());
        return CollisionFlags::None;
    }
    CheckSettings();
    // Radius, height or centre may have changed since the shape was built, and the overlap tests
    // and sweeps below use that shape.
    if (!(GetShapeKey() == s->builtKey)) detail::RebuildColliderShape(*s);
    Transform& t = GetTransform();
    // The sweeps work on the capsule's centre; the same offset is taken off again when the
    // Transform is written.
    const Vector3 offset = t.GetRotation() * center;
    const Vector3 start = t.GetPosition() + offset;
    Vector3 pos = start;
    Mover mover(*this, *s);
    mover.Depenetrate(pos);

    // The second test matters when minMoveDistance is 0, where a zero motion would pass the first.
    // A motion that is too short still gets pushed out of overlaps, and `flags_` keeps the value
    // of the last full move.
    if (motion.Magnitude() >= std::max(minMoveDistance, 0.0f) && motion.SqrMagnitude() > 0.0f) {
        // A step is tried only from the ground, with sideways motion and no upward part, so a jump
        // is never lifted by the step offset.
        const bool tryStep = stepOffset > 0.0f && IsGrounded() && motion.y <= 0.0f &&
                             Vector3(motion.x, 0.0f, motion.z).SqrMagnitude() > kTiny * kTiny;
        const Vector3 from = pos;
        mover.Attempt(pos, motion, tryStep);
        // A step that ends higher must end on walkable ground; otherwise it climbed something too steep.
        if (tryStep && !mover.landedWalkable && pos.y > from.y + 1e-4f) {
            // The retry starts from the position after the overlap push, not from `start`.
            pos = from;
            mover.Reset();
            mover.Attempt(pos, motion, false);
        }
        flags_ = mover.flags;
    }
    mover.Place(pos);
    t.SetPosition(pos - offset);
    const float dt = Time::DeltaTime();
    // Taken from the distance really covered, including the push out of overlaps, so a blocked
    // move gives a low velocity. A zero time step gives zero instead of a division by zero.
    velocity_ = dt > 0.0f ? (pos - start) / dt : Vector3::Zero();
    // Copied before the callbacks, since a handler may call Move again or destroy this controller;
    // nothing of the object is read after Report.
    const CollisionFlags result = flags_;
    Report(mover.touches);
    return result;
}

// The y of `speed` is ignored; falling comes from the gathered gravity alone.
bool CharacterController::SimpleMove(const Vector3& speed) {
    const float dt = Time::DeltaTime();
    const Vector3 gravity = GetState() ? detail::FromBt(GetState()->core->world.getGravity()) : Vector3::Zero();
    if (IsGrounded()) fallVelocity_ = Vector3::Zero();
    // The speed is updated before it is used: from rest, with gravity -9.81 and a step of 0.02 s,
    // it becomes -0.1962 and the fall is about 0.0039 m. On the ground one step's worth remains,
    // which gives Move a downward sweep to find the floor.
    fallVelocity_ += gravity * dt;
    Move((Vector3(speed.x, 0.0f, speed.z) + fallVelocity_) * dt);
    return IsGrounded();
}

// Calls the hit handler of the owner's components for each touch. The touches belong to the Mover
// inside Move, so they outlive a controller destroyed by a handler.
void CharacterController::Report(const std::vector<Touch>& touches) {
    if (touches.empty()) return;
    const Handle<CharacterController> self(this);
    const Handle<GameObject> owner(&GetGameObject());
    // The list is taken up front as handles, because handlers may add, remove or destroy
    // components while it is walked.
    std::vector<Handle<Component>> components;
    for (std::size_t i = 0; i < owner->ComponentCount(); ++i)
        components.emplace_back(owner->GetComponentAt(i));
    for (const Touch& touch : touches) {
        for (const Handle<Component>& h : components) {
            Component* c = h.Get();
            Collider* other = touch.collider.Get();
            // Checked again before each call, as the previous handler may have destroyed either
            // one. Leaving the inner loop drops this touch; the next is then checked in the same
            // way.
            if (!self || !other) break;
            if (!c || !c->IsActiveAndEnabled()) continue;
            ControllerColliderHit hit;
            hit.controller = self;
            hit.collider = other;
            hit.rigidbody = other->GetAttachedRigidbody();
            hit.gameObject = &other->GetGameObject();
            hit.transform = &other->GetTransform();
            hit.point = touch.point;
            hit.normal = touch.normal;
            hit.moveDirection = touch.direction;
            hit.moveLength = touch.travelled;
            Guarded([c] { return Log::Format("OnControllerColliderHit of '{0}'", c->GetGameObject().GetName()); },
                    [&] { c->OnControllerColliderHit(hit); });
        }
    }
}

// Only the settings are registered; `flags_`, `velocity_` and `fallVelocity_` come out of moves
// and are left out.
void CharacterController::RegisterType() {
    auto t = TESS_REGISTER_TYPE(CharacterController, Collider, engine);
    TESS_FIELD(t, radius);
    TESS_FIELD(t, height);
    TESS_FIELD(t, center);
    TESS_FIELD(t, slopeLimit);
    TESS_FIELD(t, stepOffset);
    TESS_FIELD(t, skinWidth);
    TESS_FIELD(t, minMoveDistance);
}

} // namespace engine
