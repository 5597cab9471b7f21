#pragma once
// The device back end: an SDL audio device whose callback, on SDL's audio thread, pulls the main thread's mix out of
// an AudioRing. Only the audio subsystem of SDL is started (and stopped again when the device closes), so it does not
// depend on a window.

#include "platform/audio/AudioRing.h"

#include <cstdint>
#include <memory>
#include <span>

namespace engine {

class AudioDevice {
public:
    /// Opens the default output for interleaved float frames of `channels` at `rate` frames per second and starts it;
    /// SDL converts if the hardware wants another format. Throws std::runtime_error with SDL's reason when there is
    /// no audio subsystem or no device (as on a build server).
    static std::unique_ptr<AudioDevice> Open(int rate, int channels);
    /// Stops the callback, closes the device and the audio subsystem.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Hands one frame's mix (interleaved) to the device thread.
    void Submit(std::span<const float> samples) { ring_.Push(samples); }

private:
    AudioDevice(int rate, int channels);
    static void Callback(void* self, std::uint8_t* stream, int length);

    AudioRing ring_;
    std::uint32_t id_ = 0; // 0 until the device is open
};

} // namespace engine
