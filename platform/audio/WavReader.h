#pragma once
// Decoding of RIFF/WAVE files: PCM 8, 16 and 24 bit and 32-bit float, mono or stereo, any sample rate.
//
// Every header field and chunk size is checked against the bytes that are really there, so a truncated or hostile
// file ends in an AudioFileError that names the file, the field and the value, never in a read out of bounds.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

/// A file that cannot be read or is not a WAV file this engine can play. The message starts with the file name.
class AudioFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The decoded contents of a WAV file.
struct WavData {
    int channels = 0;          ///< 1 or 2
    int frequency = 0;         ///< sample frames per second
    int bitsPerSample = 0;     ///< as stored in the file: 8, 16, 24 or 32 (float)
    std::vector<float> frames; ///< interleaved samples in -1..1 (floats as stored), channels per frame
};

class WavReader {
public:
    /// Largest number of channels a file may have.
    static constexpr int kMaxChannels = 2;
    /// Highest sample rate accepted, frames per second.
    static constexpr int kMaxFrequency = 768000;

    /// Decodes the bytes of a WAV file. `fileName` is only used in messages. Throws AudioFileError describing the
    /// first problem found.
    static WavData Read(std::span<const std::uint8_t> bytes, const std::string& fileName);
};

} // namespace engine
