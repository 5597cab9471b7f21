#pragma once
// Counts the test program's heap allocations (operator new) while switched on.

namespace engine::test {

/// Starts counting from zero.
void StartCountingAllocations();
/// Stops counting and returns the number of allocations since the start.
long StopCountingAllocations();

} // namespace engine::test
