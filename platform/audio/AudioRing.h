#pragma once
// The hand-over between the main thread, which mixes one frame's sound at a time, and the device thread, which asks
// for a fixed amount whenever its buffer runs low. Guarded by a mutex held only for the copy.
//
// The ring gives nothing until it holds `primeFrames`, and waits for that much again after running dry, so that a
// late frame costs one gap of silence rather than a crackle of many short ones. When the main thread runs ahead
// (frames shorter than real time) the oldest sound is dropped, which keeps the delay to the device bounded.

#include <cstddef>
#include <mutex>
#include <span>
#include <vector>

namespace engine {

class AudioRing {
public:
    /// A ring of `capacityFrames` frames (1 or more) of `channels` interleaved floats, giving sound once it holds
    /// `primeFrames` (limited to the capacity).
    AudioRing(std::size_t capacityFrames, std::size_t channels, std::size_t primeFrames);

    /// Appends interleaved frames (a trailing partial frame is ignored); drops the oldest frames that no longer fit.
    /// Returns the number of frames dropped.
    std::size_t Push(std::span<const float> samples);
    /// Fills `out` (interleaved) with the oldest frames and silence for whatever is missing. Returns the number of
    /// frames that came from the ring.
    std::size_t Pop(std::span<float> out);
    /// Frames waiting to be played.
    std::size_t Size() const;
    /// Frames the ring can hold.
    std::size_t Capacity() const { return capacity_; }

private:
    const std::size_t capacity_;
    const std::size_t channels_;
    const std::size_t prime_;
    mutable std::mutex mutex_;
    std::vector<float> buffer_;
    std::size_t read_ = 0; // frame index of the oldest frame
    std::size_t size_ = 0; // frames held
    bool priming_ = true;
};

} // namespace engine
