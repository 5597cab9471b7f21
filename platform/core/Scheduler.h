#pragma once
// Runs routines: resumes each when what it waits for has happened, in the frame phase that wait belongs to.

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

#include <cstdint>
#include <deque>
#include <queue>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler {
public:
    explicit Scheduler(const TimeState& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Starts a routine for `owner` (none: a routine that only ends by itself or by Stop).
    /// Runs its first segment before returning.
    RoutineHandle Start(Routine routine, ObjectId owner, std::string ownerName = {});
    /// Ends a routine where it waits; it runs no more of its code. A routine that stops itself ends at its next wait.
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(ObjectId owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const { return running_; }

    /// Marks the start of the per-frame step: waits filed from here on resume in the next frame's pass.
    void BeginUpdatePass() { ++epoch_; }
    /// Frame phase after the per-frame step: next-frame, timed and polled waits filed before the step began.
    void RunFrameWaits();
    /// After each fixed step.
    void RunFixedWaits();
    /// At the end of the frame.
    void RunEndOfFrameWaits();

    // Used by the awaiters.
    bool StartNested(RoutineHandle parent, Routine child);

private:
    struct Record;
    struct Timed {
        double due;
        std::uint64_t seq;
        RoutineHandle handle;
        bool operator>(const Timed& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    using TimedQueue = std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>>;

    Record* Find(RoutineHandle h);
    const Record* Find(RoutineHandle h) const;
    RoutineHandle Allocate(Routine::Handle h, ObjectId owner);
    void Resume(RoutineHandle h);
    void AfterResume(RoutineHandle h);
    void File(RoutineHandle h);
    void Finish(RoutineHandle h, bool completed);
    void RunTimed(TimedQueue& queue, double now);

    const TimeState& time_;
    std::deque<Record> records_;
    std::vector<std::uint32_t> free_;
    std::unordered_map<std::uint32_t, std::vector<RoutineHandle>> byOwner_;
    std::vector<RoutineHandle> nextFrame_, polled_, fixed_, endOfFrame_;
    TimedQueue timed_, realtime_;
    std::uint64_t seq_ = 0;
    std::uint64_t epoch_ = 0;
    std::size_t running_ = 0;
};

} // namespace engine
