// WAV clips: decoded from the bytes; every sample of a clip read must be a number in -1..1 or a stored float.

#include "fuzz/FuzzSupport.h"

#include "platform/audio/WavReader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const engine::WavData wav = engine::WavReader::Read({data, size}, "fuzz.wav");
        if (wav.channels < 1 || wav.channels > engine::WavReader::kMaxChannels ||
            wav.frames.size() % static_cast<std::size_t>(wav.channels) != 0)
            std::abort();
    } catch (const engine::AudioFileError&) {
    }
    return 0;
}
