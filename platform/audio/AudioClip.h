#pragma once
// Sound data: interleaved float samples, mono or stereo, at any sample rate. Loaded from WAV files (normally under
// assets/audio/) or made in code. Shared through std::shared_ptr<AudioClip>; a playing sound keeps its clip alive.

#include "platform/audio/WavReader.h"
#include "platform/core/TypeRegistry.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// Largest file LoadWav reads, bytes; anything bigger is refused before it is read.
    static constexpr std::uintmax_t kMaxFileBytes = 256u * 1024u * 1024u;

    /// A silent clip of `samples` frames (1 or more) of `channels` (1 or 2) at `frequency` frames per second
    /// (1..WavReader::kMaxFrequency). Throws std::invalid_argument naming the clip, the field and the value.
    static std::shared_ptr<AudioClip> Create(std::string name, int samples, int channels, int frequency);

    /// Reads and decodes a WAV file; the clip's name is the file's stem, its path the one given. Throws AudioFileError
    /// (naming the file) when the file cannot be read or is damaged.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& path);
    /// A clip, or why there is none.
    struct LoadResult {
        std::shared_ptr<AudioClip> clip; ///< nullptr on failure
        std::string error;               ///< names the file and the problem; empty on success
    };
    /// The clip at `path` (relative paths are taken from the assets folder): the one loaded before while something
    /// still holds it, else read now. Its path is `path` as given, so that files write it back unchanged.
    static LoadResult TryLoad(const std::string& path);
    /// TryLoad, logging the error and returning nullptr on failure.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    /// Where relative paths given to Load are found, e.g. the game's "assets" folder (default: the working folder).
    /// Kept per engine.
    static void SetAssetsFolder(std::filesystem::path folder);
    static std::filesystem::path GetAssetsFolder();

    /// Shown in messages; a loaded clip has its file's stem ("Click").
    std::string name;

    /// Length in seconds: samples / frequency.
    float GetLength() const { return static_cast<float>(static_cast<double>(samples_) / frequency_); }
    /// Length in sample frames (one sample per channel).
    int GetSamples() const { return samples_; }
    /// 1 (mono) or 2 (stereo, left first).
    int GetChannels() const { return channels_; }
    /// Sample frames per second.
    int GetFrequency() const { return frequency_; }
    /// The path the clip was loaded with (as given to Load or LoadWav); empty for a clip made in code.
    const std::string& GetPath() const { return path_; }

    /// Interleaved samples, GetSamples() x GetChannels() of them, nominally -1..1.
    std::span<const float> GetData() const { return data_; }
    /// Copies interleaved samples in from frame `offsetSamples`. Refused (error naming the clip, false) unless the
    /// data is whole frames that fit inside the clip and every value is finite.
    bool SetData(std::span<const float> data, int offsetSamples = 0);

private:
    AudioClip(std::string clipName, int samples, int channels, int frequency);

    int samples_;
    int channels_;
    int frequency_;
    std::string path_;
    std::vector<float> data_;
};

/// Clips in files: the path they were loaded from, or null. Copies share the clip.
template <> struct FieldCodec<std::shared_ptr<AudioClip>> {
    static Json Write(const std::shared_ptr<AudioClip>& v, WriteContext& ctx);
    static void Read(std::shared_ptr<AudioClip>& v, const Json& j, ReadContext& ctx);
    static void Copy(std::shared_ptr<AudioClip>& to, const std::shared_ptr<AudioClip>& from) { to = from; }
};

} // namespace engine
