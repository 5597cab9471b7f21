#pragma once
// A deterministic engine with its audio system on the silent back end, clips made in code, a listener, and a writer
// of WAV bytes whose every header field can be set wrong on purpose.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::test {

/// The bytes of a WAV file. By default the sizes and derived fields are worked out from the rest; setting one of the
/// optional fields writes that value instead, however wrong.
struct WavLayout {
    std::uint16_t format = 1; // 1 PCM, 3 float
    std::uint16_t channels = 1;
    std::uint32_t rate = 48000;
    std::uint16_t bits = 16;
    bool extensible = false; // written as format 0xFFFE with `format` in the sub-format GUID
    std::vector<std::uint8_t> data;
    std::optional<std::uint32_t> riffSize, fmtSize, dataSize, byteRate;
    std::optional<std::uint16_t> blockAlign;
    std::optional<std::size_t> fmtKeep; // cuts the 'fmt ' payload to this many bytes (its size field follows)
    bool fmtChunk = true;
    bool dataChunk = true;
    /// A chunk the reader must step over, written between 'fmt ' and 'data' ("LIST" with an odd size and its pad).
    bool extraChunk = false;

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> fmt;
        const auto align = static_cast<std::uint16_t>(channels * bits / 8);
        Put16(fmt, extensible ? 0xFFFE : format);
        Put16(fmt, channels);
        Put32(fmt, rate);
        Put32(fmt, byteRate.value_or(rate * align));
        Put16(fmt, blockAlign.value_or(align));
        Put16(fmt, bits);
        if (extensible) {
            Put16(fmt, 22);
            Put16(fmt, bits);                    // valid bits
            Put32(fmt, channels == 2 ? 3u : 4u); // speaker mask
            Put16(fmt, format);                  // the GUID's first two bytes name the real format...
            const std::uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                           0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
            fmt.insert(fmt.end(), tail, tail + 14); // ...and the rest is fixed
        }
        if (fmtKeep) fmt.resize(*fmtKeep);
        std::vector<std::uint8_t> body;
        Tag(body, "WAVE");
        if (fmtChunk) {
            Tag(body, "fmt ");
            Put32(body, fmtSize.value_or(static_cast<std::uint32_t>(fmt.size())));
            body.insert(body.end(), fmt.begin(), fmt.end());
        }
        if (extraChunk) {
            Tag(body, "LIST");
            Put32(body, 3);
            body.insert(body.end(), {'a', 'b', 'c', 0});
        }
        if (dataChunk) {
            Tag(body, "data");
            Put32(body, dataSize.value_or(static_cast<std::uint32_t>(data.size())));
            body.insert(body.end(), data.begin(), data.end());
        }
        std::vector<std::uint8_t> out;
        Tag(out, "RIFF");
        Put32(out, riffSize.value_or(static_cast<std::uint32_t>(body.size())));
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }

    static void Put16(std::vector<std::uint8_t>& out, unsigned v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    static void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
    }
    static void Tag(std::vector<std::uint8_t>& out, const char* tag) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
};

/// Output frames one 1/60 s engine frame mixes.
inline constexpr int kFrameOutput = AudioSystem::kOutputRate / 60;

class AudioTest : public EngineTest {
protected:
    AudioSystem& audio = engine.GetService<AudioSystem>();

    /// A clip of `seconds` at `frequency` whose every sample is `value` (so a mix is easy to predict).
    static std::shared_ptr<AudioClip> Constant(float seconds, float value = 0.5f, int frequency = 48000,
                                               int channels = 1) {
        const int frames = static_cast<int>(seconds * static_cast<float>(frequency) + 0.5f);
        auto clip = AudioClip::Create("constant", frames, channels, frequency);
        clip->SetData(std::vector<float>(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels), value));
        return clip;
    }

    /// An enabled listener at `position` turned by `yawDegrees` about +Y (0: facing +Z, right is +X).
    AudioListener& AddListener(const Vector3& position = {}, float yawDegrees = 0.0f) {
        GameObject* go = GameObject::Create("Listener");
        go->GetTransform().SetPosition(position);
        go->GetTransform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
        return *go->AddComponent<AudioListener>();
    }

    /// A source that does not play on its own, holding `clip`, at `position`.
    AudioSource& AddSource(std::shared_ptr<AudioClip> clip, const Vector3& position = {},
                           const std::string& name = "Source") {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        auto* s = go->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = std::move(clip);
        return *s;
    }

    /// The left and right samples of output frame `i` of the last mix.
    float Left(std::size_t i) const { return audio.MixedSamples()[2 * i]; }
    float Right(std::size_t i) const { return audio.MixedSamples()[2 * i + 1]; }
    /// Output frames in the last mix.
    std::size_t MixedFrames() const { return audio.MixedSamples().size() / 2; }
    /// The index of the first output frame of the last mix that is not silent, or -1.
    int FirstSound() const {
        for (std::size_t i = 0; i < MixedFrames(); ++i)
            if (Left(i) != 0.0f || Right(i) != 0.0f) return static_cast<int>(i);
        return -1;
    }
};

} // namespace engine::test
