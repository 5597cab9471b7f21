#pragma once
// One counter that every change to a layout input bumps. Cached layouts remember the value they were computed at,
// so a change anywhere invalidates them without each setter having to find the canvas it belongs to.

#include <cstdint>

namespace engine::detail {

/// The current value of the counter.
std::uint64_t LayoutGeneration();
/// Marks every cached UI layout stale; call after changing anything that positions or sizes an element.
void BumpLayoutGeneration();

} // namespace engine::detail
