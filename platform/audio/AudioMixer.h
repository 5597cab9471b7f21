#pragma once
// The arithmetic of the mix: distance attenuation, the stereo pan, and adding one voice into an interleaved stereo
// float buffer with resampling by linear interpolation. Pure functions of their arguments; AudioSystem drives them.

#include <cstdint>
#include <span>

namespace engine {

class AudioClip;

/// How a 3D sound fades between its source's minDistance and maxDistance.
enum class AudioRolloffMode {
    /// Full level up to minDistance, then minDistance / distance (half at twice minDistance), held from maxDistance.
    Logarithmic,
    /// Full level up to minDistance, then falling in a straight line to silence at maxDistance.
    Linear,
};

/// Where a voice is in its clip.
struct VoiceCursor {
    double position = 0.0;        ///< clip frames from the start, with a fraction between two frames
    std::int64_t delayFrames = 0; ///< output frames still to wait before the first sample sounds
};

/// How one voice is mixed during one buffer.
struct VoiceMix {
    float left = 1.0f;  ///< gain into the left output channel
    float right = 1.0f; ///< gain into the right output channel
    double step = 1.0;  ///< clip frames per output frame: clip frequency / output rate x pitch (0 or more)
    bool loop = false;  ///< past the end the clip starts again instead of finishing
};

/// Gains of the two output channels.
struct StereoGain {
    float left = 1.0f;
    float right = 1.0f;
};

class AudioMixer {
public:
    /// Nearest distance (metres) used for minDistance, so that a logarithmic fade never divides by zero.
    static constexpr float kMinDistanceFloor = 0.01f;

    /// Gain 0..1 of a 3D sound at `distance` metres. maxDistance below minDistance is taken as minDistance.
    static float Attenuation(AudioRolloffMode mode, float distance, float minDistance, float maxDistance);
    /// A balance pan: -1 is left only, 0 both channels at full level, +1 right only (values outside are limited).
    static StereoGain Pan(float pan);
    /// Adds the voice into `out` (interleaved left/right frames) from where `cursor` is, and moves the cursor on.
    /// Mono clips feed both channels; stereo clips feed left to left and right to right. Returns true once a voice
    /// that does not loop has played its last frame.
    static bool MixVoice(const AudioClip& clip, VoiceCursor& cursor, const VoiceMix& mix, std::span<float> out);
    /// Moves the cursor on by `frames` output frames without mixing (frames the output never gets). Returns true as
    /// MixVoice does.
    static bool Advance(const AudioClip& clip, VoiceCursor& cursor, double step, bool loop, std::int64_t frames);
    /// Limits every sample to -1..1 (NaN becomes 0), so that loud mixes clip instead of wrapping in the device.
    static void Limit(std::span<float> out);
};

} // namespace engine
