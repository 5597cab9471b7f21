/*
 * Plays mixed audio through SDL by joining two threads with a ring: Submit pushes samples in, and
 * Callback pops them on SDL's audio thread. Open starts the subsystem, builds the ring, opens the
 * device and only then unpauses it, so the callback has a complete object to read from.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <stdexcept>

namespace engine {

namespace {
// A quarter second of ring bounds the delay when frames run ahead; 40 ms of prime rides out an uneven frame or two.
constexpr double kRingSeconds = 0.25;
constexpr double kPrimeSeconds = 0.04;
constexpr int kDeviceBufferFrames = 1024;
} // namespace

// At a rate of 48000 the ring is given 12000 frames of room and 1920 frames of prime.
AudioDevice::AudioDevice(int rate, int channels)
    : ring_(static_cast<std::size_t>(rate * kRingSeconds), static_cast<std::size_t>(channels),
            static_cast<std::size_t>(rate * kPrimeSeconds)) {}

std::unique_ptr<AudioDevice> AudioDevice::Open(int rate, int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("the audio subsystem did not start: ") + SDL_GetError());
    auto device = std::unique_ptr<AudioDevice>(new AudioDevice(rate, channels));
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = kDeviceBufferFrames;
    want.callback = &AudioDevice::Callback;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        // Copied before the subsystem is shut down, since later SDL calls may change the error
        // text.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("no audio device could be opened: " + reason);
    }
    device->id_ = id;
    SDL_PauseAudioDevice(id, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    // After a failed open, Open has already stopped the subsystem, so it must not be stopped again
    // here.
    if (id_ == 0) return;
    SDL_CloseAudioDevice(id_); // waits for a callback in progress
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Callback(void* self, std::uint8_t* stream, int length) {
    auto* device = static_cast<AudioDevice*>(self);
    // SDL gives the length in bytes: 8192 bytes are 2048 floats, or 1024 stereo frames.
    const std::size_t count = static_cast<std::size_t>(length) / sizeof(float);
    device->ring_.Pop(std::span<float>(reinterpret_cast<float*>(stream), count));
}

} // namespace engine
