#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Positions reached by adding steps carry rounding of about 1e-9 frames; a voice this close to its end has ended,
// so that a clip of exactly n output frames finishes in the frame that plays its last sample, not one later.
constexpr double kEndTolerance = 1e-6;

/// Puts a looping position back inside the clip.
double Wrap(double position, double length) {
    double p = std::fmod(position, length);
    if (p < 0.0 || p >= length - kEndTolerance) p = 0.0;
    return p;
}

} // namespace

float AudioMixer::Attenuation(AudioRolloffMode mode, float distance, float minDistance, float maxDistance) {
    const float lo = std::max(minDistance, kMinDistanceFloor);
    const float hi = std::max(maxDistance, lo);
    const float d = std::max(distance, 0.0f);
    if (d <= lo) return 1.0f;
    if (mode == AudioRolloffMode::Linear) return d >= hi ? 0.0f : 1.0f - (d - lo) / (hi - lo);
    return lo / std::min(d, hi);
}

StereoGain AudioMixer::Pan(float pan) {
    const float p = std::clamp(pan, -1.0f, 1.0f);
    return {std::min(1.0f, 1.0f - p), std::min(1.0f, 1.0f + p)};
}

bool AudioMixer::MixVoice(const AudioClip& clip, VoiceCursor& cursor, const VoiceMix& mix, std::span<float> out) {
    const std::size_t frames = out.size() / 2;
    const auto length = static_cast<std::size_t>(clip.GetSamples());
    const double end = static_cast<double>(length) - kEndTolerance;
    const std::size_t channels = static_cast<std::size_t>(clip.GetChannels());
    const std::span<const float> data = clip.GetData();

    std::size_t i = 0;
    if (cursor.delayFrames > 0) {
        const auto wait =
            static_cast<std::size_t>(std::min<std::int64_t>(cursor.delayFrames, static_cast<std::int64_t>(frames)));
        cursor.delayFrames -= static_cast<std::int64_t>(wait);
        i = wait;
    }
    double pos = cursor.position;
    for (; i < frames; ++i) {
        if (pos >= end) {
            if (!mix.loop) break;
            pos = Wrap(pos, static_cast<double>(length));
        }
        const auto index = static_cast<std::size_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(index));
        // Past the last frame a looping clip blends into its first; one that ends holds its last value.
        std::size_t next = index + 1;
        if (next >= length) next = mix.loop ? 0 : index;
        const float* a = &data[index * channels];
        const float* b = &data[next * channels];
        const float l = a[0] + (b[0] - a[0]) * frac;
        const float r = channels == 2 ? a[1] + (b[1] - a[1]) * frac : l;
        out[2 * i] += l * mix.left;
        out[2 * i + 1] += r * mix.right;
        pos += mix.step;
    }
    if (mix.loop && pos >= end) // a loop that just reached its end reads as its start
        pos = Wrap(pos, static_cast<double>(length));
    cursor.position = pos;
    return !mix.loop && cursor.delayFrames == 0 && pos >= end;
}

bool AudioMixer::Advance(const AudioClip& clip, VoiceCursor& cursor, double step, bool loop, std::int64_t frames) {
    if (frames <= 0) return false;
    const std::int64_t wait = std::min(cursor.delayFrames, frames);
    cursor.delayFrames -= wait;
    const double length = static_cast<double>(clip.GetSamples());
    cursor.position += static_cast<double>(frames - wait) * step;
    if (cursor.position >= length - kEndTolerance) {
        if (!loop) return cursor.delayFrames == 0;
        cursor.position = Wrap(cursor.position, length);
    }
    return false;
}

void AudioMixer::Limit(std::span<float> out) {
    for (float& s : out)
        s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
}

} // namespace engine
