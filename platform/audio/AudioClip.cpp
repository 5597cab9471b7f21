/*
 * Loads, caches and edits sound clips, and maps them to and from paths in JSON. Load calls
 * TryLoad, which looks in the engine's cache and otherwise has LoadWav read the bytes through
 * ReadFile and decode them with WavReader. File problems travel as AudioFileError up to TryLoad,
 * which turns them into a result; Load logs that text, while the field codec hands it to its read
 * context. The assets folder and the cache sit behind one mutex, which is not held while a file is
 * being read.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/EngineContext.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <system_error>

namespace engine {

namespace {

struct LoadState {
    // Guards assetsFolder and cache together, because changing the folder must also empty the
    // cache.
    std::mutex mutex;
    std::filesystem::path assetsFolder;
    // Keyed by the path text as given, before the assets folder is joined on, so two spellings of
    // one file are two entries. The pointers are weak so that the cache does not keep a clip alive
    // after its last user drops it.
    std::map<std::string, std::weak_ptr<AudioClip>> cache;
};

PerEngine<LoadState> state; // each engine has its own folder and cache

LoadState& State() {
    return state.Get();
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    const std::string file = path.string();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) throw AudioFileError(file + ": cannot be read (" + ec.message() + ")");
    if (size > AudioClip::kMaxFileBytes)
        throw AudioFileError(file + ": the file is " + std::to_string(size) + " bytes; clips are limited to " +
                             std::to_string(AudioClip::kMaxFileBytes));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AudioFileError(file + ": cannot be opened");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after its size was taken ends here, so the decoder never gets a buffer
    // with an unread, zero-filled tail.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
        throw AudioFileError(file + ": only " + std::to_string(in.gcount()) + " of " + std::to_string(size) +
                             " bytes could be read");
    return bytes;
}

} // namespace

AudioClip::AudioClip(std::string clipName, int samples, int channels, int frequency)
    : name(std::move(clipName)), samples_(samples), channels_(channels), frequency_(frequency) {
    // Both factors are widened before they are multiplied, so a very long stereo clip cannot
    // overflow int.
    data_.assign(static_cast<std::size_t>(samples) * static_cast<std::size_t>(channels), 0.0f);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int samples, int channels, int frequency) {
    // Holds name by reference, so every check has to run before name is moved into the constructor
    // below.
    const auto fail = [&](const std::string& field, int value, const std::string& expected) {
        throw std::invalid_argument("AudioClip '" + name + "': " + field + " is " + std::to_string(value) +
                                    ", expected " + expected);
    };
    if (samples < 1) fail("samples", samples, "1 or more");
    if (channels < 1 || channels > WavReader::kMaxChannels) fail("channels", channels, "1 or 2");
    if (frequency < 1 || frequency > WavReader::kMaxFrequency)
        fail("frequency", frequency, "1.." + std::to_string(WavReader::kMaxFrequency));
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), samples, channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = ReadFile(path);
    WavData wav = WavReader::Read(bytes, path.string());
    // Turns interleaved values into frames: 88200 values in 2 channels give 44100 samples.
    // Create's range checks are not run on this route, so the division relies on WavReader for a
    // channel count above zero.
    const int samples = static_cast<int>(wav.frames.size() / static_cast<std::size_t>(wav.channels));
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(path.stem().string(), samples, wav.channels, wav.frequency));
    clip->data_ = std::move(wav.frames);
    clip->path_ = path.string();
    return clip;
}

AudioClip::LoadResult AudioClip::TryLoad(const std::string& path) {
    LoadState& s = State();
    std::filesystem::path file(path);
    {
        const std::lock_guard lock(s.mutex);
        if (auto it = s.cache.find(path); it != s.cache.end())
            if (auto cached = it->second.lock()) return {cached, {}};
        if (file.is_relative() && !s.assetsFolder.empty()) file = s.assetsFolder / file;
    }
    try {
        auto clip = LoadWav(file); // outside the lock: reading a file may take a while
        // Replaces the folder-joined path that LoadWav stored.
        clip->path_ = path;
        const std::lock_guard lock(s.mutex);
        s.cache[path] = clip;
        return {clip, {}};
    } catch (const AudioFileError& e) {
        // Only AudioFileError becomes a result; anything else, such as a failed allocation, passes
        // on to the caller.
        return {nullptr, e.what()};
    }
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    auto [clip, error] = TryLoad(path);
    if (!clip) {
        Log::Error("AudioClip: '{0}' could not be loaded: {1}", path, error);
        return nullptr;
    }
    return clip;
}

void AudioClip::SetAssetsFolder(std::filesystem::path folder) {
    LoadState& s = State();
    const std::lock_guard lock(s.mutex);
    s.assetsFolder = std::move(folder);
    s.cache.clear(); // the same relative path may now name another file
}

std::filesystem::path AudioClip::GetAssetsFolder() {
    LoadState& s = State();
    const std::lock_guard lock(s.mutex);
    return s.assetsFolder;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    const std::size_t channels = static_cast<std::size_t>(channels_);
    if (data.size() % channels != 0) {
        Log::Error("AudioClip '{0}': SetData was given {1} values, not a whole number of {2}-channel frames", name,
                   data.size(), channels_);
        return false;
    }
    const std::size_t frames = data.size() / channels;
    // The sum is made in size_t after the sign test, so a large offset cannot wrap. In a stereo
    // clip of 100 frames, 20 values are 10 frames: offset 95 is refused because 105 exceeds 100,
    // while offset 90 fits exactly and is copied from index 180.
    if (offsetSamples < 0 || static_cast<std::size_t>(offsetSamples) + frames > static_cast<std::size_t>(samples_)) {
        Log::Error("AudioClip '{0}': SetData of {1} frames at offsetSamples {2} does not fit in {3} frames", name,
                   frames, offsetSamples, samples_);
        return false;
    }
    // The whole input is checked before anything is copied, so a refused call leaves the clip's
    // samples as they were.
    for (std::size_t i = 0; i < data.size(); ++i)
        if (!std::isfinite(data[i])) {
            Log::Error("AudioClip '{0}': SetData value {1} is not a finite number", name, i);
            return false;
        }
    std::copy(data.begin(), data.end(), data_.begin() + static_cast<std::ptrdiff_t>(offsetSamples * channels));
    return true;
}

Json FieldCodec<std::shared_ptr<AudioClip>>::Write(const std::shared_ptr<AudioClip>& v, WriteContext& ctx) {
    if (!v) return nullptr;
    if (v->GetPath().empty())
        ctx.Error("audio clip '" + v->name + "' was made at run time and has no path, so a file cannot refer to it");
    return v->GetPath();
}

// The field is assigned only for null or a successful load; a value of the wrong type or a failed
// load leaves the clip it already held.
void FieldCodec<std::shared_ptr<AudioClip>>::Read(std::shared_ptr<AudioClip>& v, const Json& j, ReadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string()) return detail::ExpectedError(ctx, "an audio clip path or null", j);
    auto [clip, error] = AudioClip::TryLoad(j.get<std::string>());
    if (clip)
        v = std::move(clip);
    else
        ctx.Error(error);
}

} // namespace engine
