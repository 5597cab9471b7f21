// The hand-over ring between the mixing thread and the device thread: order across the wrap, the prime before
// sounding, dropping the oldest when the producer runs ahead, and silence when it runs dry.

#include "platform/audio/AudioRing.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::test {
namespace {

/// Stereo frames whose left sample is `first`, `first + 1`, ... and right sample the negative.
std::vector<float> Frames(int first, int count) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(static_cast<float>(first + i));
        out.push_back(-static_cast<float>(first + i));
    }
    return out;
}

std::vector<float> Pop(AudioRing& ring, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
    ring.Pop(out);
    return out;
}

TEST(AudioRing, KeepsOrderAcrossTheWrap) {
    AudioRing ring(5, 2, 1);
    ring.Push(Frames(1, 4));
    EXPECT_EQ(Pop(ring, 3), Frames(1, 3));
    ring.Push(Frames(5, 4)); // frames 5..8 wrap around the end of the buffer
    EXPECT_EQ(ring.Size(), 5u);
    EXPECT_EQ(Pop(ring, 5), (std::vector<float>{4, -4, 5, -5, 6, -6, 7, -7, 8, -8}));
}

TEST(AudioRing, StaysSilentUntilPrimedAndAgainAfterRunningDry) {
    AudioRing ring(16, 2, 4);
    ring.Push(Frames(1, 3));
    EXPECT_EQ(Pop(ring, 2), std::vector<float>(4, 0.0f)) << "3 frames are below the prime of 4";
    EXPECT_EQ(ring.Size(), 3u) << "nothing was taken while priming";
    ring.Push(Frames(4, 1));
    EXPECT_EQ(Pop(ring, 3), Frames(1, 3));
    // One frame left; asking for three runs the ring dry: the frame, then silence.
    EXPECT_EQ(Pop(ring, 3), (std::vector<float>{4, -4, 0, 0, 0, 0}));
    ring.Push(Frames(5, 2));
    EXPECT_EQ(Pop(ring, 1), std::vector<float>(2, 0.0f)) << "after running dry it primes again";
    ring.Push(Frames(7, 2));
    EXPECT_EQ(Pop(ring, 4), Frames(5, 4));
}

TEST(AudioRing, DropsTheOldestWhenTheProducerRunsAhead) {
    AudioRing ring(4, 2, 1);
    EXPECT_EQ(ring.Push(Frames(1, 3)), 0u);
    EXPECT_EQ(ring.Push(Frames(4, 3)), 2u);
    EXPECT_EQ(Pop(ring, 4), Frames(3, 4));
    // A single push bigger than the ring keeps only its newest frames.
    EXPECT_EQ(ring.Push(Frames(10, 6)), 2u);
    EXPECT_EQ(Pop(ring, 4), Frames(12, 4));
}

TEST(AudioRing, RefusesAnEmptyShape) {
    EXPECT_THROW(AudioRing(0, 2, 0), std::invalid_argument);
    EXPECT_THROW(AudioRing(4, 0, 0), std::invalid_argument);
}

} // namespace
} // namespace engine::test
