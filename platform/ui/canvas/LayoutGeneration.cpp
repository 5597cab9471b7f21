#include "platform/ui/canvas/LayoutGeneration.h"

namespace engine::detail {

namespace {
// Process-wide on purpose: a spurious bump only costs one extra layout pass in another engine.
std::uint64_t generation = 1;
} // namespace

std::uint64_t LayoutGeneration() {
    return generation;
}

void BumpLayoutGeneration() {
    ++generation;
}

} // namespace engine::detail
