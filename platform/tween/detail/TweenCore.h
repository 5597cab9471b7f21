#pragma once
// The record behind a tween handle, and the pool that owns them. Only the tween library uses these.

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/math/AnimationCurve.h"
#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// How a tween with several loops plays them.
enum class LoopType {
    Restart, ///< every loop from the start value to the end value
    Yoyo     ///< forward, then back, then forward...
};

namespace detail {

struct TweenCore;

/// One entry of a sequence's timeline: a nested tween or a callback, at a time from the sequence's start.
struct SequenceItem {
    double at = 0.0;
    TweenCore* child = nullptr;
    std::function<void()> callback;
};

struct TweenCore {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool inUse = false;
    /// Ended (finished, killed, or its target was destroyed); freed by the next sweep.
    bool killed = false;
    /// The sequence this tween plays in, or nullptr for one the manager steps itself.
    TweenCore* parent = nullptr;
    bool isSequence = false;

    double delay = 0.0;
    /// One loop, in seconds (the timeline's length for a sequence).
    double duration = 0.0;
    /// 1 or more, or -1 for ever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::shared_ptr<const AnimationCurve> curve; ///< replaces `ease` when set
    bool unscaled = false;
    bool paused = false;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    /// The tween ends silently once this object is destroyed.
    Handle<Object> target;
    bool hasTarget = false;

    /// Reads the start value when the tween starts; false when the target is gone.
    std::function<bool()> capture;
    /// Writes the value for an eased progress (0 start, 1 end); false when the target is gone.
    std::function<bool(float)> apply;

    std::vector<SequenceItem> items; ///< sorted by time, then by insertion
    double lastStart = 0.0;          ///< where the last added tween starts, for Join

    double elapsed = 0.0; ///< time since the tween began, delay included
    bool started = false; ///< start values read and OnStart called
    bool completed = false;
};

/// Owns every tween record of one manager. Slots are reused with a new generation, so a stale handle never
/// finds the tween that took its slot.
class TweenPool {
public:
    TweenCore& Allocate();
    /// The live record `index` issued with `generation`, or nullptr.
    TweenCore* Find(std::uint32_t index, std::uint32_t generation) const;
    /// True when `core` and every sequence around it are live and not killed.
    static bool IsLive(const TweenCore& core);
    /// Frees killed top-level records and everything nested in them.
    void Sweep();
    /// Indices of the records the manager steps, in creation order.
    std::vector<std::uint32_t> TopLevel() const;
    TweenCore* At(std::uint32_t index) const { return index < slots_.size() ? slots_[index].get() : nullptr; }
    std::size_t LiveTopLevelCount() const;

private:
    void Free(TweenCore& core);

    std::vector<std::unique_ptr<TweenCore>> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> order_;
};

} // namespace detail
} // namespace engine
