/*
 * Keeps interleaved frames in one fixed circular buffer, which Push fills and Pop empties. The
 * oldest frame sits at read_ and the next free slot is worked out as read_ + size_, wrapped at the
 * capacity, so no separate write position has to be kept in step. Both calls change read_ and
 * size_ under the mutex, and Pop alone switches priming_ on and off.
 */
#include "platform/audio/AudioRing.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

// The prime is cut to the capacity because size_ never exceeds that, so a larger prime would never
// be reached.
AudioRing::AudioRing(std::size_t capacityFrames, std::size_t channels, std::size_t primeFrames)
    : capacity_(capacityFrames), channels_(channels), prime_(std::min(primeFrames, capacityFrames)) {
    if (capacityFrames == 0 || channels == 0)
        throw std::invalid_argument("AudioRing: capacity " + std::to_string(capacityFrames) + " frames of " +
                                    std::to_string(channels) + " channels; both must be 1 or more");
    // Sized once here, so Push and Pop copy without allocating.
    buffer_.assign(capacity_ * channels_, 0.0f);
}

std::size_t AudioRing::Push(std::span<const float> samples) {
    std::size_t frames = samples.size() / channels_;
    std::size_t dropped = 0;
    if (frames > capacity_) { // only the newest capacity's worth can survive
        dropped = frames - capacity_;
        samples = samples.subspan(dropped * channels_);
        frames = capacity_;
    }
    const std::lock_guard lock(mutex_);
    // With capacity 8, 6 frames held and 5 arriving, the 3 oldest go: 3 stay and the ring ends up
    // full.
    if (size_ + frames > capacity_) {
        const std::size_t drop = size_ + frames - capacity_;
        read_ = (read_ + drop) % capacity_;
        size_ -= drop;
        dropped += drop;
    }
    std::size_t write = (read_ + size_) % capacity_;
    std::size_t done = 0;
    // Takes at most two runs: up to the buffer's end, then on from its start.
    while (done < frames) {
        const std::size_t run = std::min(frames - done, capacity_ - write);
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(done * channels_), run * channels_,
                    buffer_.begin() + static_cast<std::ptrdiff_t>(write * channels_));
        done += run;
        write = (write + run) % capacity_;
    }
    size_ += frames;
    return dropped;
}

std::size_t AudioRing::Pop(std::span<float> out) {
    const std::size_t wanted = out.size() / channels_;
    std::size_t got = 0;
    {
        const std::lock_guard lock(mutex_);
        // While priming lasts, got stays 0 and out becomes pure silence.
        if (priming_ && size_ >= std::max<std::size_t>(prime_, 1)) priming_ = false;
        if (!priming_) {
            got = std::min(wanted, size_);
            std::size_t done = 0;
            while (done < got) {
                const std::size_t run = std::min(got - done, capacity_ - read_);
                std::copy_n(buffer_.begin() + static_cast<std::ptrdiff_t>(read_ * channels_), run * channels_,
                            out.begin() + static_cast<std::ptrdiff_t>(done * channels_));
                done += run;
                read_ = (read_ + run) % capacity_;
            }
            size_ -= got;
            if (got < wanted) priming_ = true; // ran dry: wait for a full prime before sounding again
        }
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(got * channels_), out.end(), 0.0f);
    return got;
}

std::size_t AudioRing::Size() const {
    const std::lock_guard lock(mutex_);
    return size_;
}

} // namespace engine
