// Replaces the global allocation functions (the aligned ones keep the library's, which pair among themselves). Kept
// alone in its file: nothing here allocates with new.

#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> gAllocations{0};
std::atomic<bool> gCounting{false};

// Returns null on failure instead of throwing, as the nothrow forms need. A request for 0 bytes
// asks for 1, because malloc(0) may return null, which would look like a failure.
void* TryAllocate(std::size_t size) noexcept {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

// The throwing forms of new must not return null, so a failed request becomes bad_alloc here.
void* Allocate(std::size_t size) {
    if (void* p = TryAllocate(size)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return TryAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return TryAllocate(size);
}
// Memory from every form of new above comes from malloc, so every matching delete has to use free.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace engine::test {

void StartCountingAllocations() {
    // Reset before switching on, so no allocation counted after the switch is wiped out.
    gAllocations = 0;
    gCounting = true;
}

long StopCountingAllocations() {
    // Switched off before the total is read.
    gCounting = false;
    return gAllocations.load();
}

} // namespace engine::test
