/*
 * Keeps a record for each live routine and moves its handle between wait lists. Starting or
 * resuming one runs its coroutine to the next suspension; the wait it left in its promise then
 * decides the list it is filed in. The Run passes go through those lists and resume what is due.
 * Ending a routine leaves its handle in the lists, where the raised generation makes Find reject
 * it later.
 */
#include "platform/core/Scheduler.h"

#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cassert>

namespace engine {

// One slot of the routine table. Slots are reused, and `generation` tells their routines apart:
// once the first routine in slot 3 ends, handle {3, 1} no longer matches generation 2.
struct Scheduler::Record {
    Routine::Handle coroutine{};
    std::uint32_t generation = 1;
    bool alive = false;
    bool running = false;       // inside resume(): frame must not be destroyed now
    bool stopRequested = false; // destroy once it suspends
    ObjectId owner;
    std::string ownerName;
    RoutineHandle nestedChild;  // the nested routine this one waits on
    RoutineHandle nestedParent; // the routine that awaits this one as a nested step
    std::vector<RoutineHandle> waiters;
    WaitSpec wait;
    std::uint64_t filedEpoch = 0;
    std::uint64_t filedFixedStep = 0;
};

bool RoutineHandle::IsRunning() const {
    Engine* e = Engine::Current();
    return e && e->GetScheduler().IsRunning(*this);
}

bool Routine::NestedAwaiter::await_suspend(Handle parent) {
    auto& p = parent.promise();
    assert(p.scheduler && "a routine must be started through the scheduler");
    return p.scheduler->StartNested(p.self, std::move(child));
}

// Leaves the wait in the promise, where File picks it up after the suspension. Returning false
// skips the suspension, so awaiting an ended routine costs no frame.
bool detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    if (spec.kind == WaitKind::Custom && !spec.custom->MoveNext())
        return false; // done at the first poll: go on in this same step
    if (spec.kind == WaitKind::Routine && !spec.routine.IsRunning()) return false;
    h.promise().wait = std::move(spec);
    return true;
}

Scheduler::Scheduler(const TimeState& time) : time_(time) {
    // Slot 0 is a dummy, so a handle with index 0 means no routine.
    records_.emplace_back();
}

Scheduler::~Scheduler() {
    for (Record& r : records_) {
        if (r.alive && r.coroutine) {
            r.alive = false;
            auto c = std::exchange(r.coroutine, {});
            c.destroy();
        }
    }
}

Scheduler::Record* Scheduler::Find(RoutineHandle h) {
    if (h.index == 0 || h.index >= records_.size()) return nullptr;
    Record& r = records_[h.index];
    return (r.alive && r.generation == h.generation) ? &r : nullptr;
}

const Scheduler::Record* Scheduler::Find(RoutineHandle h) const {
    return const_cast<Scheduler*>(this)->Find(h);
}

bool Scheduler::IsRunning(RoutineHandle h) const {
    return Find(h) != nullptr;
}

RoutineHandle Scheduler::Allocate(Routine::Handle coroutine, ObjectId owner) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[index];
    // Resetting the record would put the generation back to 1 and make old handles to this slot
    // match again, so it is carried over.
    const std::uint32_t generation = r.generation;
    r = Record{};
    r.generation = generation;
    r.coroutine = coroutine;
    r.alive = true;
    r.owner = owner;
    RoutineHandle h{index, generation};
    coroutine.promise().scheduler = this;
    coroutine.promise().self = h;
    if (!owner.IsNone()) byOwner_[owner.index].push_back(h);
    ++running_;
    return h;
}

RoutineHandle Scheduler::Start(Routine routine, ObjectId owner, std::string ownerName) {
    if (!routine.IsValid()) return {};
    RoutineHandle h = Allocate(routine.Release(), owner);
    Find(h)->ownerName = std::move(ownerName);
    Resume(h);
    return h;
}

// Runs the child inside the parent's own resume, so the parent still counts as running. If the
// child ends in this segment, Finish therefore does not resume the parent; returning false lets it
// continue. If the child failed, Finish has left a stop request on the parent, and returning true
// suspends it so that AfterResume can end it.
bool Scheduler::StartNested(RoutineHandle parent, Routine child) {
    Record* p = Find(parent);
    if (!p || p->stopRequested) return true; // the parent is being stopped: suspend so that it can be ended
    if (!child.IsValid()) return false;
    const ObjectId owner = p->owner;
    std::string ownerName = p->ownerName;
    RoutineHandle c = Allocate(child.Release(), owner);
    Record* cr = Find(c);
    cr->nestedParent = parent;
    cr->ownerName = std::move(ownerName);
    p = Find(parent);
    p->nestedChild = c;
    p->wait = {};
    p->wait.kind = WaitKind::Routine;
    Resume(c);
    p = Find(parent);
    if (!p || p->stopRequested) return true;
    if (IsRunning(c)) return true; // the parent goes on when the child ends
    p->nestedChild = {};
    p->wait = {};
    return false; // the child ended in its first segment
}

void Scheduler::Resume(RoutineHandle h) {
    Record* r = Find(h);
    if (!r || r->running) return;
    // The flag blocks re-entry and makes Stop leave a request instead of destroying a frame that
    // is still executing.
    r->running = true;
    r->wait = {};
    auto coroutine = r->coroutine;
    coroutine.resume();
    r = Find(h);
    if (r) r->running = false;
    AfterResume(h);
}

void Scheduler::AfterResume(RoutineHandle h) {
    Record* r = Find(h);
    if (!r) return;
    if (r->stopRequested) {
        Finish(h, false);
        return;
    }
    if (r->coroutine.done()) {
        Finish(h, true);
        return;
    }
    if (!r->nestedChild.IsNone()) return; // waits on its nested child, which resumes it
    File(h);
}

void Scheduler::File(RoutineHandle h) {
    Record* r = Find(h);
    r->wait = std::move(r->coroutine.promise().wait);
    r->coroutine.promise().wait = {};
    r->filedEpoch = epoch_;
    r->filedFixedStep = time_.fixedStepCount;
    switch (r->wait.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
        nextFrame_.push_back(h);
        break;
    case WaitKind::Seconds:
        // The due time is fixed at filing: a 0.5 second wait filed at time 2.0 is due at 2.5.
        // `seq_` makes equal due times resume in filing order.
        timed_.push({time_.time + r->wait.seconds, seq_++, h});
        break;
    case WaitKind::SecondsRealtime:
        realtime_.push({time_.realtime + r->wait.seconds, seq_++, h});
        break;
    case WaitKind::FixedStep:
        fixed_.push_back(h);
        break;
    case WaitKind::EndOfFrame:
        endOfFrame_.push_back(h);
        break;
    case WaitKind::Until:
    case WaitKind::While:
    case WaitKind::Custom:
        polled_.push_back(h);
        break;
    case WaitKind::Routine:
        // A target that is already gone would never wake this routine, so it goes on in the next
        // frame instead.
        if (Record* target = Find(r->wait.routine))
            target->waiters.push_back(h);
        else
            nextFrame_.push_back(h);
        break;
    }
}

void Scheduler::Stop(RoutineHandle h) {
    Record* r = Find(h);
    if (!r) return;
    // A running routine may be inside StartNested, so its child is stopped too. The routine itself
    // ends once its own resume returns.
    if (r->running) {
        r->stopRequested = true;
        if (!r->nestedChild.IsNone()) Stop(r->nestedChild);
        return;
    }
    Finish(h, false);
}

void Scheduler::StopAllOwnedBy(ObjectId owner) {
    auto it = byOwner_.find(owner.index);
    if (it == byOwner_.end()) return;
    // A copy, because Finish edits the original list. The map is keyed by index alone, so the full
    // id is compared below.
    const std::vector<RoutineHandle> owned = it->second;
    for (RoutineHandle h : owned) {
        const Record* r = Find(h);
        if (r && r->owner == owner) Stop(h);
    }
}

// Releases the record, stops the nested child, destroys the frame, then resumes the parent and the
// waiters, in that order. A parent goes on even if its child was merely stopped, but an error in
// the child stops the parent too.
void Scheduler::Finish(RoutineHandle h, bool completed) {
    Record* r = Find(h);
    if (!r) return;
    // Detach first: whatever runs while the frame is destroyed (destructors, waiters) must see it ended.
    auto coroutine = std::exchange(r->coroutine, {});
    const RoutineHandle child = std::exchange(r->nestedChild, {});
    const RoutineHandle parent = std::exchange(r->nestedParent, {});
    std::vector<RoutineHandle> waiters = std::move(r->waiters);
    const ObjectId owner = r->owner;
    const std::string ownerName = std::move(r->ownerName);
    std::exception_ptr error = coroutine ? coroutine.promise().error : nullptr;
    r->alive = false;
    r->wait = {};
    // This invalidates the handles still in lists. Once the slot is free a new routine may take
    // it, so the code below works on locals.
    ++r->generation;
    free_.push_back(h.index);
    --running_;
    if (!owner.IsNone()) {
        auto it = byOwner_.find(owner.index);
        if (it != byOwner_.end()) {
            auto& list = it->second;
            list.erase(std::remove(list.begin(), list.end(), h), list.end());
            if (list.empty()) byOwner_.erase(it);
        }
    }

    if (error) {
        const std::optional<std::string> reason = Attempt([&error] { std::rethrow_exception(error); });
        Log::Exception("Routine on '{0}' failed and was ended: {1}", ownerName, reason.value_or(""));
        completed = false;
    }
    // The parent's record is already dead here, so ending the child does not resume it.
    if (!child.IsNone()) Stop(child);
    if (coroutine) coroutine.destroy();

    if (Record* p = Find(parent)) {
        p->nestedChild = {};
        if (error)
            Stop(parent);
        else if (!p->running)
            Resume(parent);
    }
    for (RoutineHandle w : waiters)
        Resume(w);
    (void)completed;
}

void Scheduler::RunTimed(TimedQueue& queue, double now) {
    std::vector<Timed> deferred;
    while (!queue.empty() && queue.top().due <= now) {
        const Timed t = queue.top();
        queue.pop();
        const Record* r = Find(t.handle);
        if (!r) continue;
        if (r->filedEpoch == epoch_) {
            deferred.push_back(t); // filed during this frame's step: resumes from the next frame on
            continue;
        }
        Resume(t.handle);
    }
    // Put back only after the loop: returned at once, a zero-second wait would be on top again and
    // the loop would not end.
    for (const Timed& t : deferred)
        queue.push(t);
}

namespace {
/// True when a polled wait is over.
bool PollOnce(const WaitSpec& wait) {
    switch (wait.kind) {
    case WaitKind::Until:
        return wait.predicate();
    case WaitKind::While:
        return !wait.predicate();
    case WaitKind::Custom:
        return !wait.custom->MoveNext();
    default:
        return true;
    }
}
} // namespace

void Scheduler::RunFrameWaits() {
    std::vector<RoutineHandle> due;
    // The swap gives resumed routines a separate list to file into, so one that waits a frame
    // again is not reached twice in this pass.
    due.swap(nextFrame_);
    for (RoutineHandle h : due) {
        const Record* r = Find(h);
        if (!r) continue;
        // BeginUpdatePass raises the epoch before the step: a wait stamped 6 resumes in pass 7,
        // while one filed during step 7 stays for pass 8.
        if (r->filedEpoch == epoch_)
            nextFrame_.push_back(h);
        else
            Resume(h);
    }

    RunTimed(timed_, time_.time);
    RunTimed(realtime_, time_.realtime);

    std::vector<RoutineHandle> polled;
    polled.swap(polled_);
    for (RoutineHandle h : polled) {
        Record* r = Find(h);
        if (!r) continue;
        bool resume = false;
        if (r->filedEpoch != epoch_) {
            const bool failed =
                Guarded([r] { return Log::Format("Wait of a routine on '{0}' (the routine was ended)", r->ownerName); },
                        [&] { resume = PollOnce(r->wait); });
            if (failed) {
                Stop(h);
                continue;
            }
        }
        // The predicate itself may have stopped the routine, so it is looked up once more before
        // it goes back on the list.
        if (resume)
            Resume(h);
        else if (Find(h))
            polled_.push_back(h);
    }
}

void Scheduler::RunFixedWaits() {
    std::vector<RoutineHandle> due;
    due.swap(fixed_);
    for (RoutineHandle h : due) {
        const Record* r = Find(h);
        if (!r) continue;
        // A wait filed while the count stood at 4 is kept as long as it is 4 and resumes in the
        // pass that sees 5.
        if (r->filedFixedStep == time_.fixedStepCount)
            fixed_.push_back(h);
        else
            Resume(h);
    }
}

void Scheduler::RunEndOfFrameWaits() {
    // No stamp is compared: a wait filed earlier in this frame ends in it. One filed by a routine
    // resumed here lands in the emptied list for the next call.
    std::vector<RoutineHandle> due;
    due.swap(endOfFrame_);
    for (RoutineHandle h : due)
        Resume(h);
}

} // namespace engine
