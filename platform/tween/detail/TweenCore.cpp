/*
 * Keeps tween records in reusable slots and hands them out by index and generation. Allocate fills
 * a slot and Find resolves it later. A record marked killed keeps its slot until Sweep frees it,
 * along with everything nested in it.
 */
#include "platform/tween/detail/TweenCore.h"

#include <algorithm>

namespace engine::detail {

TweenCore& TweenPool::Allocate() {
    std::uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<TweenCore>());
        slots_.back()->generation = 0;
    }
    TweenCore& c = *slots_[index];
    // Read before the reset below wipes it. The first issue of a slot is 1, the next 2, so a
    // handle holding 1 no longer matches after reuse.
    const std::uint32_t generation = c.generation + 1;
    c = TweenCore{};
    c.index = index;
    c.generation = generation;
    c.inUse = true;
    order_.push_back(index);
    return c;
}

TweenCore* TweenPool::Find(std::uint32_t index, std::uint32_t generation) const {
    TweenCore* c = At(index);
    return c && c->inUse && c->generation == generation ? c : nullptr;
}

bool TweenPool::IsLive(const TweenCore& core) {
    // A nested tween whose own flag is clear still counts as dead once a sequence around it is
    // killed.
    for (const TweenCore* c = &core; c; c = c->parent)
        if (!c->inUse || c->killed) return false;
    return true;
}

void TweenPool::Free(TweenCore& core) {
    for (SequenceItem& item : core.items)
        if (item.child) Free(*item.child);
    const std::uint32_t generation = core.generation;
    const std::uint32_t index = core.index;
    core = TweenCore{}; // drops the callbacks and whatever they hold
    core.index = index;
    core.generation = generation;
    free_.push_back(index);
}

void TweenPool::Sweep() {
    std::vector<std::uint32_t> keep;
    keep.reserve(order_.size());
    for (std::uint32_t index : order_) {
        TweenCore* c = At(index);
        if (!c || !c->inUse) continue;
        // Dropping the index here loses nothing, because Free reaches the record through its
        // parent's items.
        if (c->parent) continue; // nested: its sequence frees it
        if (c->killed)
            Free(*c);
        else
            keep.push_back(index);
    }
    order_ = std::move(keep);
}

std::vector<std::uint32_t> TweenPool::TopLevel() const {
    std::vector<std::uint32_t> out;
    for (std::uint32_t index : order_)
        if (const TweenCore* c = At(index); c && c->inUse && !c->parent && !c->killed) out.push_back(index);
    return out;
}

std::size_t TweenPool::LiveTopLevelCount() const {
    return TopLevel().size();
}

} // namespace engine::detail
