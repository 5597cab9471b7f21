/*
 * Runs a Bullet world in step with the engine's components: each collider, body and joint
 * registered here owns a state object that ties it to Bullet, while this class keeps plain pointer
 * lists of the components. A step syncs those states from the components, lets Bullet advance
 * once, writes poses back, and only then runs game callbacks, because they may change the lists.
 * Placement goes through FindBody, which picks the body a collider belongs to, so adding, removing
 * or re-placing anything ends in the same unplace and place calls. Queries check their arguments,
 * build a filter and a temporary shape, and leave the search to the detail functions.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastBatch.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BodySync.h"
#include "platform/physics/detail/ColliderSync.h"
#include "platform/physics/detail/ContactTracker.h"
#include "platform/physics/detail/JointState.h"
#include "platform/physics/detail/Queries.h"
#include "platform/physics/detail/ShapeMath.h"
#include "platform/physics/detail/WorldCore.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <LinearMath/btIDebugDraw.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

namespace {

// Turns the public query options into the filter the detail queries take. UseGlobal reads
// Physics::queriesHitTriggers at the time of the call, so a change to it affects the next query;
// Collide and Ignore override it either way.
detail::QueryFilter MakeFilter(std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    detail::QueryFilter f;
    f.layerMask = layerMask;
    f.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                    (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
    f.skipStartOverlaps = true;
    return f;
}

/// A usable unit direction and distance, or false for a query that can hit nothing.
bool CastArguments(const Vector3& direction, float maxDistance, Vector3& unit) {
    // Normalizing first makes maxDistance count in metres whatever the length of the direction:
    // (0, 0, 5) with a limit of 10 becomes (0, 0, 1) and reaches 10 metres, not 50. The squared
    // length is then about 1 for a usable direction, so 0.5 separates it from zero with room for
    // rounding, and a NaN fails the comparison. An infinite maxDistance passes.
    unit = direction.Normalized();
    return unit.SqrMagnitude() > 0.5f && maxDistance > 0.0f && !std::isnan(maxDistance);
}

// Layers index the bits of a 32-bit mask, so 31 is the last valid one; shifting a 32-bit value by
// 32 or by a negative count is undefined in C++.
bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

// Receives the lines Bullet draws and appends them to the caller's list. Bullet's own line colour
// is ignored: the caller sets `color` before each object, and every line drawn until the next
// change takes it. Holds a reference to the list, so it must not outlive it.
class LineCollector : public btIDebugDraw {
public:
    explicit LineCollector(std::vector<DebugLine>& out) : out_(out) {}
    Color color;
    void drawLine(const btVector3& from, const btVector3& to, const btVector3&) override {
        out_.push_back({detail::FromBt(from), detail::FromBt(to), color});
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    int getDebugMode() const override { return mode_; }

private:
    std::vector<DebugLine>& out_;
    int mode_ = DBG_DrawWireframe;
};

} // namespace

// The core and the contact tracker exist before the hooks are added, so a hook can never find them
// null. The step hook reads fixedDeltaTime on each call, so a changed fixed step takes effect
// without hooking again.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), debugLines_(engine.GetService<DebugLineSources>()), core_(std::make_unique<detail::WorldCore>()),
      contacts_(std::make_unique<detail::ContactTracker>()) {
    debugLines_.Add(*this);
    stepHook_ = engine_.AddHook(FrameHook::PhysicsSimulation, [this] { Step(engine_.GetTime().fixedDeltaTime); });
    frameEndHook_ = engine_.AddHook(FrameHook::RaycastBatches, [this] { RunRaycastBatches(); });
}

// The hooks and the debug line source go first, so that nothing calls into a half-emptied world.
// Joints are released before the bodies their constraints refer to, and colliders leave before the
// bodies that may hold them. core_ is a member, so it is still alive throughout this body and is
// destroyed after it.
PhysicsWorld::~PhysicsWorld() {
    debugLines_.Remove(*this);
    engine_.RemoveHook(stepHook_);
    engine_.RemoveHook(frameEndHook_);
    for (RaycastBatch* b : batches_)
        b->Detach();
    // Objects normally leave before the services go; anything left is taken out before Bullet is.
    for (Joint* j : joints_)
        if (auto s = j->TakeState()) detail::ReleaseJoint(*s);
    // DropColliderState erases the entry from colliders_, so the loop takes the last one until
    // none is left; a range-for would be iterating over a list that shrinks under it.
    while (!colliders_.empty())
        DropColliderState(*colliders_.back());
    for (Rigidbody* rb : bodies_)
        if (auto s = rb->TakeState()) detail::RemoveBodyFromWorld(*s);
}

// ---------------------------------------------------------------- settings

Vector3 PhysicsWorld::GetGravity() const {
    return detail::FromBt(core_->world.getGravity());
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    core_->world.setGravity(detail::ToBt(gravity));
    // An entry of bodies_ has a state for as long as it is listed: AddBody sets the state before
    // inserting, and RemoveBody erases the entry right after taking it. That is why this loop and
    // those in Step need no null check.
    for (Rigidbody* rb : bodies_)
        rb->GetState()->body->activate(true);
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Error("IgnoreLayerCollision: layers {0} and {1} must both be 0 to 31.", layer1, layer2);
        return;
    }
    core_->filter.SetLayersIgnored(layer1, layer2, ignore);
    // Pairs already touching keep their cached narrow phase; drop it so the new rule holds from the next step.
    for (Collider* c : colliders_) {
        const detail::ColliderState* s = c->GetState();
        // Only a pair with a collider on one of the two layers can be affected, so the others keep
        // their cached contacts. A collider that is part of a body has no object of its own, so
        // the pairs of the whole body are refreshed.
        if (s->layer != layer1 && s->layer != layer2) continue;
        if (s->object)
            core_->RefreshPairs(*s->object);
        else if (s->body)
            core_->RefreshPairs(*s->body->body);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return !core_->filter.LayersCollide(layer1, layer2);
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    // The rule is stored whether or not the colliders are in the world, so it can be set on
    // disabled ones and holds once they are enabled. Only those with a state have cached pairs to
    // refresh.
    core_->filter.SetIgnored(a, b, ignore);
    for (const Collider* c : {&a, &b}) {
        const detail::ColliderState* s = c->GetState();
        if (!s) continue;
        if (s->object)
            core_->RefreshPairs(*s->object);
        else if (s->body)
            core_->RefreshPairs(*s->body->body);
    }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return core_->filter.IsIgnored(a, b);
}

// ---------------------------------------------------------------- queries

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                std::uint32_t layerMask, QueryTriggerInteraction triggers) const {
    Vector3 unit;
    if (!CastArguments(direction, maxDistance, unit)) return std::nullopt;
    return detail::RayClosest(*core_, origin, unit, maxDistance, MakeFilter(layerMask, triggers));
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 std::uint32_t layerMask, QueryTriggerInteraction triggers) const {
    Vector3 unit;
    if (!CastArguments(direction, maxDistance, unit)) return {};
    return detail::RayAll(*core_, origin, unit, maxDistance, MakeFilter(layerMask, triggers));
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                                   float maxDistance, std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) const {
    Vector3 unit;
    // Written as a negated comparison so that a NaN radius is refused along with zero and negative
    // ones.
    if (!CastArguments(direction, maxDistance, unit) || !(radius > 0.0f)) return std::nullopt;
    btSphereShape sphere(radius);
    return detail::SweepClosest(*core_, sphere, btTransform(btQuaternion::getIdentity(), detail::ToBt(origin)), unit,
                                maxDistance, MakeFilter(layerMask, triggers));
}

std::optional<RaycastHit> PhysicsWorld::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                                                    const Vector3& direction, float maxDistance,
                                                    std::uint32_t layerMask, QueryTriggerInteraction triggers) const {
    Vector3 unit;
    if (!CastArguments(direction, maxDistance, unit) || !(radius > 0.0f)) return std::nullopt;
    const Vector3 axis = point2 - point1;
    // Bullet's capsule stands along Y and its height is the distance between the centres of the
    // end spheres, without the caps, so the segment's length fits directly. Points (0, 1, 0) and
    // (0, 3, 0) with radius 0.5 give height 2 centred at (0, 2, 0), 3 metres from tip to tip.
    btCapsuleShape capsule(radius, axis.Magnitude());
    const Quaternion turn = Quaternion::FromToRotation(Vector3::Up(), axis);
    const btTransform from(detail::ToBt(turn), detail::ToBt((point1 + point2) * 0.5f));
    return detail::SweepClosest(*core_, capsule, from, unit, maxDistance, MakeFilter(layerMask, triggers));
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    if (!(radius > 0.0f)) return {};
    btSphereShape sphere(radius);
    return detail::Overlap(*core_, sphere, btTransform(btQuaternion::getIdentity(), detail::ToBt(center)),
                           MakeFilter(layerMask, triggers));
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& rotation, std::uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    // Negative half sizes count as their absolute value; a zero or NaN on any axis makes the box
    // empty and the result an empty list.
    const Vector3 half = detail::Abs(halfExtents);
    if (!(half.x > 0.0f && half.y > 0.0f && half.z > 0.0f)) return {};
    btBoxShape box(detail::ToBt(half));
    // Bullet's box keeps its outer size and takes the margin from the inside, so the margin has to
    // stay well below the smallest half size. Half sizes of 1 keep the usual 0.04, while a
    // smallest half size of 0.1 brings it down to 0.02.
    box.setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.2f));
    return detail::Overlap(*core_, box, detail::ToBt(center, rotation.Normalized()), MakeFilter(layerMask, triggers));
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                               QueryTriggerInteraction triggers) {
    // Collects the full list of overlaps just to see whether it is empty, so it costs as much as
    // OverlapSphere.
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

// ---------------------------------------------------------------- debug lines

std::vector<DebugLine> PhysicsWorld::DebugLines() const {
    std::vector<DebugLine> lines;
    AppendDebugLines(lines);
    return lines;
}

// Lends Bullet a drawer that lives on this function's stack, then draws the colliders that have
// their own object, followed by the bodies with the colliders merged into them. The drawer must be
// cleared before returning, or the world would keep a dangling pointer.
void PhysicsWorld::AppendDebugLines(std::vector<DebugLine>& out) const {
    LineCollector collector(out);
    btDiscreteDynamicsWorld& w = core_->world;
    w.setDebugDrawer(&collector);
    for (const Collider* c : colliders_) {
        const detail::ColliderState& s = *c->GetState();
        if (!s.object) continue; // drawn with its body
        using detail::ColliderRole;
        // The trigger test comes first, so a static trigger gets the trigger colour. What is
        // neither a trigger nor static here is drawn as kinematic.
        collector.color = s.isTrigger                      ? DebugColors::kTrigger
                          : s.role == ColliderRole::Static ? DebugColors::kStatic
                                                           : DebugColors::kKinematic;
        w.debugDrawObject(s.object->getWorldTransform(), s.shape.get(), btVector3(1, 1, 1));
    }
    for (const Rigidbody* rb : bodies_) {
        const detail::BodyState& b = *rb->GetState();
        // A body without solid colliders has no wireframe; its triggers are listed apart from
        // `children`.
        if (b.children.empty()) continue;
        collector.color = b.applied.isKinematic ? DebugColors::kKinematic
                          : b.body->isActive()  ? DebugColors::kAwake
                                                : DebugColors::kSleeping;
        w.debugDrawObject(b.body->getWorldTransform(), b.body->getCollisionShape(), btVector3(1, 1, 1));
    }
    w.setDebugDrawer(nullptr);
}

// ---------------------------------------------------------------- registration

Rigidbody* PhysicsWorld::FindBody(const Collider& collider) const {
    // Walks from the collider's own object up to the root, and the first body with a state wins. A
    // body that is not in the world is passed over, so a collider below it joins a body further up
    // or stays on its own. Always-static colliders and controllers never join one.
    if (collider.IsAlwaysStatic() || collider.IsController()) return nullptr;
    for (const Transform* t = &collider.GetTransform(); t; t = t->GetParent())
        for (Rigidbody* rb : t->GetGameObject().GetComponents<Rigidbody>())
            if (rb->GetState()) return rb;
    return nullptr;
}

// A collider that already has a state is in the world, so a second call does nothing. The state is
// made first because placing works on it; a null body places the collider on its own.
void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.GetState()) return;
    collider.SetState(detail::MakeColliderState(collider, *core_));
    colliders_.push_back(&collider);
    Rigidbody* rb = FindBody(collider);
    detail::PlaceCollider(*collider.GetState(), rb ? rb->GetState() : nullptr);
}

// Unplaces the state before it is freed at the end of the if statement, so Bullet is not left
// holding a freed shape or object. RemoveCollider, RemoveBody and the destructor all come through
// here.
void PhysicsWorld::DropColliderState(Collider& collider) {
    if (auto s = collider.TakeState()) detail::UnplaceCollider(*s);
    std::erase(colliders_, &collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.GetState()) DropColliderState(collider);
}

// Kept apart from RemoveCollider so that a collider that is merely disabled keeps its ignored
// pairs for when it returns.
void PhysicsWorld::ForgetCollider(const Collider& collider) {
    core_->filter.Forget(collider);
}

// Moves a collider to where it now belongs without making a new state or changing its place in
// colliders_, which lets Step call it while looping over that list. The trigger flag is read again
// between unplacing and placing, since placement depends on it; a controller is never a trigger.
void PhysicsWorld::Replace(Collider& collider) {
    detail::ColliderState& s = *collider.GetState();
    detail::UnplaceCollider(s);
    s.isTrigger = collider.isTrigger && !collider.IsController();
    Rigidbody* rb = FindBody(collider);
    detail::PlaceCollider(s, rb ? rb->GetState() : nullptr);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.GetState()) return;
    // The state must be set before the colliders are gathered below, because FindBody only
    // recognises bodies that have one.
    body.SetState(detail::MakeBodyState(body, *core_));
    detail::BodyState* b = body.GetState();
    // Ancestors before descendants: after a step each body writes its pose to its Transform in this order, and a
    // parent written after its child would carry the child's Transform off the child's simulated pose (the next
    // step would then teleport the child there). Nested bodies, such as a ragdoll's bones, may join in any order.
    const Transform& t = body.GetTransform();
    // Inserting just before the first descendant is enough: any ancestor already listed precedes
    // that descendant too. If a thigh is listed and its hip joins later, the hip goes in front of
    // it; with no descendant listed, the body goes to the end.
    const auto firstDescendant = std::find_if(
        bodies_.begin(), bodies_.end(), [&t](const Rigidbody* other) { return other->GetTransform().IsChildOf(t); });
    bodies_.insert(firstDescendant, &body);
    // Colliders already in the world whose nearest body this now is move into it.
    for (Collider* c : body.GetGameObject().GetComponentsInChildren<Collider>()) {
        detail::ColliderState* s = c->GetState();
        // Colliders under a nested body are left alone, because FindBody returns that nearer body
        // for them. Those without a state are not in the world and find their body in AddCollider.
        if (s && s->body != b && FindBody(*c) == &body) {
            detail::UnplaceCollider(*s);
            detail::PlaceCollider(*s, b);
        }
    }
    // The shape is rebuilt once, after all colliders have moved in, and the body enters the world
    // only when it is complete.
    detail::RebuildBodyShape(*b);
    detail::AddBodyToWorld(*b);
}

// The order matters: constraints go first because they refer to the body, then its colliders, then
// the body itself. The joints keep their state and stay registered, so only their constraints end
// here.
void PhysicsWorld::RemoveBody(Rigidbody& body) {
    detail::BodyState* b = body.GetState();
    if (!b) return;
    for (Joint* j : joints_)
        if (detail::JointState* js = j->GetState(); js && (js->bodyA == b || js->bodyB == b)) detail::ReleaseJoint(*js);
    // Solid and trigger colliders are gathered into one separate list, since they are still needed
    // for re-placing after they have left the body.
    std::vector<detail::ColliderState*> moved = b->children;
    moved.insert(moved.end(), b->triggers.begin(), b->triggers.end());
    for (detail::ColliderState* s : moved)
        detail::UnplaceCollider(*s);
    detail::RemoveBodyFromWorld(*b);
    // Taking the state off the component makes FindBody skip this body in the loop below, while
    // `owned` keeps the memory that `b` points to valid until the function returns.
    const auto owned = body.TakeState();
    std::erase(bodies_, &body);
    // The colliders stay in the world as static colliders, or join a body further up.
    for (detail::ColliderState* s : moved) {
        Collider& c = *s->owner;
        // A collider that is no longer active leaves the world instead of staying behind as a
        // static one. Dropping it frees `s`, so nothing may use it afterwards.
        if (c.IsActiveAndEnabled()) {
            Rigidbody* rb = FindBody(c);
            detail::PlaceCollider(*s, rb ? rb->GetState() : nullptr);
        } else {
            DropColliderState(c);
        }
    }
}

// Only records the owner and the core; SyncJoint does the rest during a step, so a joint may be
// added before the bodies it connects.
void PhysicsWorld::AddJoint(Joint& joint) {
    if (joint.GetState()) return;
    auto s = std::make_unique<detail::JointState>();
    s->owner = &joint;
    s->core = core_.get();
    joint.SetState(std::move(s));
    joints_.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    if (auto s = joint.TakeState()) detail::ReleaseJoint(*s);
    std::erase(joints_, &joint);
}

void PhysicsWorld::AddBatch(RaycastBatch& batch) {
    batches_.push_back(&batch);
}

void PhysicsWorld::RemoveBatch(RaycastBatch& batch) {
    std::erase(batches_, &batch);
}

void PhysicsWorld::RunRaycastBatches() {
    // Loops over a copy, so that a batch added or removed during Execute cannot invalidate the
    // iteration.
    for (RaycastBatch* b : std::vector<RaycastBatch*>(batches_))
        b->Execute(*this);
}

// ---------------------------------------------------------------- step

void PhysicsWorld::Step(float seconds) {
    // A zero, negative or NaN step leaves the world untouched and delivers no reports.
    if (!(seconds > 0.0f)) return;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        // A false result means the collider cannot be updated where it is and has to be placed
        // anew; the second sync then brings the fresh placement up to date within this same step.
        if (!detail::SyncCollider(*colliders_[i]->GetState())) {
            Replace(*colliders_[i]);
            detail::SyncCollider(*colliders_[i]->GetState());
        }
    }
    for (Rigidbody* rb : bodies_)
        detail::BeforeBodyStep(*rb->GetState(), seconds);
    for (Joint* j : joints_)
        detail::SyncJoint(*j->GetState());

    // With zero substeps Bullet advances once by exactly `seconds`; otherwise it would divide the
    // time into its own fixed steps and carry over the remainder. The engine already calls this at
    // a fixed rate, so 0.02 in means one step of 0.02.
    core_->world.stepSimulation(seconds, 0);

    for (Rigidbody* rb : bodies_)
        detail::AfterBodyStep(*rb->GetState());
    // Breaks are kept as object ids, not pointers, and contacts are collected before any callback
    // runs, so that both describe the world as the step left it.
    std::vector<std::pair<ObjectId, float>> breaks;
    for (Joint* j : joints_)
        if (const std::optional<float> f = detail::CheckJointBreak(*j->GetState())) breaks.emplace_back(j->GetId(), *f);
    contacts_->Collect(*core_);

    // From here on game code runs, and may add, remove or destroy anything.
    DeliverJointBreaks(std::move(breaks));
    contacts_->Deliver();
}

// Tells every active component on the joint's object about the break, then destroys the joint.
// Each callback may destroy objects, so the joint is looked up by id and the components through
// handles, again before each use.
void PhysicsWorld::DeliverJointBreaks(std::vector<std::pair<ObjectId, float>> breaks) {
    for (const auto& entry : breaks) {
        const ObjectId id = entry.first;
        const float force = entry.second; // a plain local: lambdas below capture it
        auto* joint = static_cast<Joint*>(ObjectTable::Find(id));
        // A callback for an earlier break may have destroyed this joint, in which case it is not
        // reported.
        if (!joint) continue;
        const Handle<GameObject> owner(&joint->GetGameObject());
        std::vector<Handle<Component>> components;
        // The list is taken before the first callback, so components added or removed by a handler
        // do not disturb the loop; added ones are not told about this break.
        for (std::size_t i = 0; i < owner->ComponentCount(); ++i)
            components.emplace_back(owner->GetComponentAt(i));
        for (const Handle<Component>& h : components) {
            Component* c = h.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            Guarded([c] { return Log::Format("OnJointBreak of '{0}'", c->GetGameObject().GetName()); },
                    [&] { c->OnJointBreak(force); });
        }
        // Looked up again because a handler may already have destroyed the joint itself.
        if (Object* j = ObjectTable::Find(id)) Object::Destroy(j);
    }
}

} // namespace engine
