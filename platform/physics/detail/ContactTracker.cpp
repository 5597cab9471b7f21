#include "platform/physics/detail/ContactTracker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/WorldCore.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <exception>
#include <iterator>

namespace engine::detail {

namespace {

/// Points of a solid pair closer than this (metres) count as touching; Bullet keeps points a little beyond
/// contact, and a resting contact jitters around 0.
constexpr float kContactOffset = 0.01f;

bool IsDynamic(const ColliderState& s) {
    return s.body && !s.body->applied.isKinematic;
}

Vector3 VelocityOf(const ColliderState& s) {
    if (s.body) return s.body->stepStartVelocity;
    if (const btRigidBody* rb = s.object ? btRigidBody::upcast(s.object.get()) : nullptr)
        return FromBt(rb->getLinearVelocity());
    return Vector3::Zero();
}

bool InWorld(const Handle<Collider>& h) {
    const Collider* c = h.Get();
    return c && c->IsInWorld();
}

/// Runs one notification; an exception never escapes into the step.
template <class F> void SafeCall(Component& c, const char* what, F&& f) {
    Guarded([&] { return Log::Format("{0} of '{1}'", what, c.GetGameObject().GetName()); }, std::forward<F>(f));
}

/// Two colliders that make a pair (not one collider against itself), with a listener to their kind of pair on
/// either side.
bool Listened(const ColliderState* sa, const ColliderState* sb) {
    if (!sa || !sb || sa == sb) return false;
    const bool trigger = sa->isTrigger || sb->isTrigger;
    return ((sa->listens | sb->listens) & (trigger ? kTakesTriggers : kTakesCollisions)) != 0;
}

/// Whether a manifold point counts as a touch of the two colliders, by the rules of the header.
bool Touching(const btManifoldPoint& pt, const ColliderState& sa, const ColliderState& sb, bool trigger) {
    if (trigger) return pt.getDistance() < 0.0f;
    return pt.getDistance() <= kContactOffset && (IsDynamic(sa) || IsDynamic(sb));
}

} // namespace

std::uint32_t ContactTracker::NewSlot() {
    if (!freeSlots_.empty()) {
        const std::uint32_t s = freeSlots_.back();
        freeSlots_.pop_back();
        return s;
    }
    slots_.emplace_back();
    return static_cast<std::uint32_t>(slots_.size() - 1);
}

ContactTracker::Pair& ContactTracker::Touch(const ColliderState& sa, const ColliderState& sb, bool trigger) {
    const Key key{sa.owner->GetInstanceID(), sb.owner->GetInstanceID()};
    // Points come manifold by manifold, so the pair of the last point is most often the pair of this one.
    if (haveLast_ && slots_[lastSlot_].key == key) return slots_[lastSlot_];
    const auto it =
        std::lower_bound(table_.begin(), table_.end(), key, [](const Entry& e, const Key& k) { return e.key < k; });
    std::uint32_t slot = 0;
    if (it != table_.end() && it->key == key) {
        slot = it->slot;
        if (slots_[slot].seen == step_) {
            lastSlot_ = slot;
            haveLast_ = true;
            return slots_[slot];
        }
        slots_[slot].phase = Phase::Stay;
    } else {
        // A pair seen for the first time in this step; a second manifold of the same pair makes a second entry,
        // merged into the first once the manifolds are read.
        slot = NewSlot();
        Pair& fresh = slots_[slot];
        fresh.key = key;
        fresh.a = sa.owner;
        fresh.b = sb.owner;
        fresh.phase = Phase::Enter;
        added_.push_back({key, slot});
    }
    Pair& pair = slots_[slot];
    pair.seen = step_;
    pair.trigger = trigger;
    const unsigned flag = trigger ? kTakesTriggers : kTakesCollisions;
    pair.hearA = (sa.listens & flag) != 0;
    pair.hearB = (sb.listens & flag) != 0;
    pair.points.clear();
    pair.velocityA = VelocityOf(sa);
    pair.velocityB = VelocityOf(sb);
    lastSlot_ = slot;
    haveLast_ = true;
    return pair;
}

void ContactTracker::CollectPoints(const btPersistentManifold& m, int first, int end, const ColliderState& s0,
                                   const ColliderState& s1) {
    const bool trigger = s0.isTrigger || s1.isTrigger;
    // The pair's first collider is the one with the lower id; Bullet's normals point toward the manifold's first.
    const bool swapped = s0.owner->GetInstanceID() > s1.owner->GetInstanceID();
    const ColliderState& sa = swapped ? s1 : s0;
    const ColliderState& sb = swapped ? s0 : s1;
    Pair* pair = nullptr;
    for (int p = first; p < end; ++p) {
        const btManifoldPoint& pt = m.getContactPoint(p);
        if (!Touching(pt, sa, sb, trigger)) continue;
        if (!pair) pair = &Touch(sa, sb, trigger);
        if (trigger) return;
        const Vector3 normal = FromBt(pt.m_normalWorldOnB);
        const Vector3 mid = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
        pair->points.push_back({mid, swapped ? -normal : normal, pt.getDistance(), pt.getAppliedImpulse()});
    }
}

void ContactTracker::Collect(WorldCore& core) {
    ++step_;
    haveLast_ = false;
    freeSlots_.insert(freeSlots_.end(), endedSlots_.begin(), endedSlots_.end());
    endedSlots_.clear();
    added_.clear();

    btDispatcher& d = core.dispatcher;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        const btPersistentManifold& m = *d.getManifoldByIndexInternal(i);
        const int count = m.getNumContacts();
        if (count == 0) continue;
        // Only a compound body's points name different colliders; any other manifold is one pair, looked up once
        // (and passed over at once when nobody listens to it).
        if (!UsesChildIndex(m.getBody0()) && !UsesChildIndex(m.getBody1())) {
            const ColliderState* sa = StateOf(m.getBody0(), -1);
            const ColliderState* sb = StateOf(m.getBody1(), -1);
            if (Listened(sa, sb)) CollectPoints(m, 0, count, *sa, *sb);
            continue;
        }
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& pt = m.getContactPoint(p);
            const ColliderState* sa = StateOf(m.getBody0(), pt.m_index0);
            const ColliderState* sb = StateOf(m.getBody1(), pt.m_index1);
            if (Listened(sa, sb)) CollectPoints(m, p, p + 1, *sa, *sb);
        }
    }

    if (!added_.empty()) {
        std::sort(added_.begin(), added_.end(),
                  [](const Entry& x, const Entry& y) { return x.key < y.key || (x.key == y.key && x.slot < y.slot); });
        // Entries of one pair from several manifolds: the points go to the first (the earlier manifold's).
        std::size_t kept = 0;
        for (std::size_t i = 0; i < added_.size(); ++i) {
            if (kept > 0 && added_[kept - 1].key == added_[i].key) {
                Pair& into = slots_[added_[kept - 1].slot];
                Pair& from = slots_[added_[i].slot];
                into.points.insert(into.points.end(), from.points.begin(), from.points.end());
                from.seen = 0;
                endedSlots_.push_back(added_[i].slot);
                continue;
            }
            added_[kept++] = added_[i];
        }
        added_.resize(kept);
        merged_.clear();
        std::merge(table_.begin(), table_.end(), added_.begin(), added_.end(), std::back_inserter(merged_),
                   [](const Entry& x, const Entry& y) { return x.key < y.key; });
        table_.swap(merged_);
    }

    // Pairs touching now in key order, then the ended ones in key order.
    reports_.clear();
    std::size_t kept = 0;
    for (const Entry& e : table_) {
        if (slots_[e.slot].seen == step_) {
            reports_.push_back({e.slot, slots_[e.slot].phase});
            table_[kept++] = e;
        } else {
            endedSlots_.push_back(e.slot);
        }
    }
    table_.resize(kept);
    for (const std::uint32_t slot : endedSlots_) {
        Pair& pair = slots_[slot];
        if (pair.seen == 0 || !InWorld(pair.a) || !InWorld(pair.b)) continue;
        pair.points.clear();
        reports_.push_back({slot, Phase::Exit});
    }
}

void ContactTracker::Deliver() {
    // Taken out for the delivery, so that nothing a receiver does can change the list being walked.
    std::vector<Report> reports;
    reports.swap(reports_);
    for (const Report& r : reports) {
        DeliverSide(slots_[r.slot], r.phase, true);
        DeliverSide(slots_[r.slot], r.phase, false);
    }
    reports.clear();
    if (reports_.empty()) reports_.swap(reports);
}

void ContactTracker::DeliverSide(const Pair& pair, Phase phase, bool sideA) {
    if (!(sideA ? pair.hearA : pair.hearB)) return;
    const Handle<Collider>& selfHandle = sideA ? pair.a : pair.b;
    const Handle<Collider>& otherHandle = sideA ? pair.b : pair.a;
    if (!InWorld(selfHandle) || !InWorld(otherHandle)) return;
    const unsigned flag = pair.trigger ? kTakesTriggers : kTakesCollisions;
    Collider* self = selfHandle.Get();
    GameObject* own = &self->GetGameObject();
    GameObject* bodyObject = nullptr;
    if (Rigidbody* rb = self->GetAttachedRigidbody(); rb && &rb->GetGameObject() != own)
        bodyObject = &rb->GetGameObject();
    const ObjectId bodyId = bodyObject ? bodyObject->GetId() : ObjectId{};

    // Reused between deliveries; a delivery inside a receiver's call takes a fresh list.
    std::vector<std::pair<Component*, ObjectId>> receivers;
    receivers.swap(receivers_);
    // Until the first call nothing can have changed; after it, everything is looked up again.
    bool called = false;
    for (int target = 0; target < 2; ++target) {
        GameObject* go =
            target == 0 ? own : (called ? static_cast<GameObject*>(ObjectTable::Find(bodyId)) : bodyObject);
        if (!go || !(go->GetComponentFlags() & flag)) continue;
        receivers.clear();
        for (std::size_t i = 0; i < go->ComponentCount(); ++i)
            if (Component* c = go->GetComponentAt(i); c->GetStepFlags() & flag) receivers.emplace_back(c, c->GetId());
        for (const auto& [raw, id] : receivers) {
            Component* c = called ? static_cast<Component*>(ObjectTable::Find(id)) : raw;
            if (!c || !c->IsActiveAndEnabled() || c->GetGameObject().IsDestroyRequested()) continue;
            // An earlier call may have taken either collider out of the world.
            if (called && (!InWorld(selfHandle) || !InWorld(otherHandle))) {
                target = 2;
                break;
            }
            CallReceivers(*c, pair, phase, sideA);
            called = true;
        }
    }
    receivers.clear();
    if (receivers_.empty()) receivers_.swap(receivers);
}

void ContactTracker::CallReceivers(Component& c, const Pair& pair, Phase phase, bool sideA) {
    const Handle<Collider>& selfHandle = sideA ? pair.a : pair.b;
    const Handle<Collider>& otherHandle = sideA ? pair.b : pair.a;
    Collider& other = *otherHandle.Get();
    if (pair.trigger) {
        switch (phase) {
        case Phase::Enter:
            SafeCall(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
            break;
        case Phase::Stay:
            SafeCall(c, "OnTriggerStay", [&] { c.OnTriggerStay(other); });
            break;
        case Phase::Exit:
            SafeCall(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
            break;
        }
        return;
    }
    const float sign = sideA ? 1.0f : -1.0f;
    Collision col;
    Rigidbody* otherBody = other.GetAttachedRigidbody();
    col.collider = &other;
    col.rigidbody = otherBody;
    col.gameObject = &other.GetGameObject();
    col.transform = otherBody ? &otherBody->GetTransform() : &other.GetTransform();
    col.contacts = ContactList(pair.points.data(), pair.points.size(), sign, selfHandle, otherHandle);
    for (const PairPoint& p : pair.points)
        col.impulse += p.normalOnA * (sign * p.impulse);
    col.relativeVelocity = sideA ? pair.velocityA - pair.velocityB : pair.velocityB - pair.velocityA;
    switch (phase) {
    case Phase::Enter:
        SafeCall(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(col); });
        break;
    case Phase::Stay:
        SafeCall(c, "OnCollisionStay", [&] { c.OnCollisionStay(col); });
        break;
    case Phase::Exit:
        SafeCall(c, "OnCollisionExit", [&] { c.OnCollisionExit(col); });
        break;
    }
}

} // namespace engine::detail
