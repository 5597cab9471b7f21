// Reading WAV files: every supported sample format decodes to the right values, and damaged or hostile files end in
// an error that names the file and the field, never in a crash or a read out of bounds (run under the sanitizers).

#include "tests/platform/audio/AudioTestSupport.h"

#include "platform/audio/WavReader.h"
#include "tests/support/CollectingContext.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <random>

namespace engine::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Narrows each value to 16 bits before widening it to unsigned, so -100 is passed on as 0xFF9C and
// not as the sign-extended 0xFFFFFF9C.
std::vector<std::uint8_t> Le16(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values)
        WavLayout::Put16(out, static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
    return out;
}

// Emits the low three bytes of each value, lowest first: 4194304 is 0x400000 and gives 00 00 40,
// and -1 gives FF FF FF. The top byte is dropped, so values must lie within -8388608 to 8388607.
std::vector<std::uint8_t> Le24(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values)
        for (int i = 0; i < 3; ++i)
            out.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
    return out;
}

// Stores the bit pattern of each float, not its numeric value: 0.5f goes out as 0x3F000000. The
// copy through memcpy keeps a NaN as it is and avoids reading a float through an integer pointer.
std::vector<std::uint8_t> LeFloat(std::initializer_list<float> values) {
    std::vector<std::uint8_t> out;
    for (float v : values) {
        std::uint32_t u;
        std::memcpy(&u, &v, sizeof u);
        WavLayout::Put32(out, u);
    }
    return out;
}

// Sets only the fields that describe the samples. Overrides such as riffSize, fmtKeep or
// blockAlign keep their WavLayout defaults until a test changes them.
WavLayout Layout(std::uint16_t format, std::uint16_t bits, std::uint16_t channels, std::uint32_t rate,
                 std::vector<std::uint8_t> data) {
    WavLayout s;
    s.format = format;
    s.bits = bits;
    s.channels = channels;
    s.rate = rate;
    s.data = std::move(data);
    return s;
}

/// A small valid stereo file with a chunk to step over.
WavLayout Valid() {
    // Eight values in two channels make four frames of 4 bytes, so 16 bytes of data. The 'fmt '
    // chunk starts at offset 12, the extra chunk at 36 and 'data' at 48, and the file ends at 72;
    // the offsets in the damage cases depend on these sizes.
    WavLayout s = Layout(1, 16, 2, 44100, Le16({100, -100, 200, -200, 300, -300, 400, -400}));
    s.extraChunk = true;
    return s;
}

// One layout and the floats it must decode to, interleaved by channel as they are in the file.
struct FormatCase {
    const char* name;
    WavLayout layout;
    std::vector<float> expected;
};

TEST(WavReader, DecodesEverySupportedFormat) {
    // The extensible flag moves the real format code into the sub-format GUID of a longer 'fmt '
    // chunk, so the reader has to look there to tell PCM from float.
    WavLayout extensiblePcm = Layout(1, 16, 2, 96000, Le16({16384, -16384}));
    extensiblePcm.extensible = true;
    WavLayout extensibleFloat = Layout(3, 32, 1, 8000, LeFloat({0.125f, -0.5f}));
    extensibleFloat.extensible = true;
    WavLayout withExtraChunk = Layout(1, 8, 1, 11025, {0, 255});
    withExtraChunk.extraChunk = true;

    // Integer samples are divided by half their range: 16384 / 32768 is 0.5 and the largest value
    // stays just below 1. 8-bit samples are unsigned with 128 as zero, so 64 gives (64 - 128) /
    // 128 = -0.5. Floats pass through unscaled, and 1.5 is not clamped.
    const FormatCase cases[] = {
        {"pcm8 mono", Layout(1, 8, 1, 22050, {0, 128, 255, 64}), {-1.0f, 0.0f, 127.0f / 128.0f, -0.5f}},
        {"pcm16 mono",
         Layout(1, 16, 1, 44100, Le16({-32768, 0, 16384, 32767})),
         {-1.0f, 0.0f, 0.5f, 32767.0f / 32768.0f}},
        {"pcm16 stereo",
         Layout(1, 16, 2, 48000, Le16({16384, -16384, 0, 32767})),
         {0.5f, -0.5f, 0.0f, 32767.0f / 32768.0f}},
        {"pcm24 mono",
         Layout(1, 24, 1, 48000, Le24({-8388608, 4194304, -1, 8388607})),
         {-1.0f, 0.5f, -1.0f / 8388608.0f, 8388607.0f / 8388608.0f}},
        {"pcm24 stereo", Layout(1, 24, 2, 32000, Le24({-4194304, 4194304})), {-0.5f, 0.5f}},
        {"float mono", Layout(3, 32, 1, 44100, LeFloat({0.25f, -0.75f, 1.5f})), {0.25f, -0.75f, 1.5f}},
        {"float stereo", Layout(3, 32, 2, 48000, LeFloat({0.25f, -0.25f})), {0.25f, -0.25f}},
        {"extensible pcm16", extensiblePcm, {0.5f, -0.5f}},
        {"extensible float", extensibleFloat, {0.125f, -0.5f}},
        {"odd chunk stepped over", withExtraChunk, {-1.0f, 127.0f / 128.0f}},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WavData wav = WavReader::Read(c.layout.Bytes(), "case.wav");
        EXPECT_EQ(wav.channels, c.layout.channels);
        EXPECT_EQ(wav.frequency, static_cast<int>(c.layout.rate));
        EXPECT_EQ(wav.bitsPerSample, c.layout.bits);
        // A wrong count ends the test here, since the loop below indexes both vectors by the
        // expected size.
        ASSERT_EQ(wav.frames.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_FLOAT_EQ(wav.frames[i], c.expected[i]) << "sample " << i;
    }
}

// Holds finished bytes rather than a layout, because some kinds of damage are patched into the
// file after it has been built.
struct DamageCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message; // a part of the error text that names the field and the value
};

// Applies one change to its own copy of the layout and then builds the bytes, so the caller's
// layout stays intact. A plain function pointer is enough because the lambdas passed in capture
// nothing.
std::vector<std::uint8_t> With(WavLayout s, void (*change)(WavLayout&)) {
    change(s);
    return s.Bytes();
}

// Each case starts from a file that would load and breaks it in one way, then looks for the part
// of the message that tells which check caught it.
TEST(WavReader, ReportsDamagedFilesByFieldAndValue) {
    std::vector<std::uint8_t> notRiff = Valid().Bytes();
    // Exactly four characters are copied, without the terminating zero, which would otherwise
    // overwrite the first byte of the RIFF size. The form type patched below sits at offset 8,
    // after that size.
    std::memcpy(notRiff.data(), "RIFX", 4);
    std::vector<std::uint8_t> notWave = Valid().Bytes();
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    std::vector<std::uint8_t> strayBytes = Valid().Bytes(); // four bytes after the last chunk, inside the RIFF size
    strayBytes.insert(strayBytes.end(), {1, 2, 3, 4});
    // The RIFF size leaves out its own 8-byte header: 72 + 4 stray bytes give 76, so 68 is
    // written. Without this the stray bytes would lie outside the RIFF chunk and the reader would
    // not have to take them for a chunk header.
    const auto riff = static_cast<std::uint32_t>(strayBytes.size() - 8);
    std::memcpy(strayBytes.data() + 4, &riff, 4);
    WavLayout badGuidLayout = Layout(1, 16, 1, 48000, Le16({1}));
    badGuidLayout.extensible = true;
    std::vector<std::uint8_t> badGuid = badGuidLayout.Bytes();
    // The body of the 'fmt ' chunk starts at offset 20 and the GUID at byte 24 of it. Its first
    // two bytes carry the format code, so byte 26 is the first one that is the same for PCM and
    // float.
    badGuid[20 + 26] ^= 0xFF; // inside the fixed part of the sub-format GUID
    std::vector<std::uint8_t> twoData = Valid().Bytes();
    // A chunk with a correct header and 2 bytes of data. That is less than one 4-byte frame, yet
    // the message must be about the second chunk, so the repetition has to be noticed before the
    // frame check.
    const std::vector<std::uint8_t> dataChunk = {'d', 'a', 't', 'a', 2, 0, 0, 0, 0, 0};
    twoData.insert(twoData.end(), dataChunk.begin(), dataChunk.end());
    const auto riff2 = static_cast<std::uint32_t>(twoData.size() - 8);
    std::memcpy(twoData.data() + 4, &riff2, 4);

    // The expected numbers follow from Valid(): two channels of 2 bytes give a block align of 4,
    // 44100 * 4 gives a byte rate of 176400, and the data starts at 56, so 16 of the 72 bytes
    // remain for it.
    const DamageCase cases[] = {
        {"empty", {}, "the file is 0 bytes"},
        {"cut inside the header", std::vector<std::uint8_t>(notWave.begin(), notWave.begin() + 9),
         "the file is 9 bytes"},
        {"not RIFF", notRiff, "starts with 'RIFX', expected 'RIFF'"},
        {"not WAVE", notWave, "form type is 'AVI ', expected 'WAVE'"},
        {"huge RIFF size", With(Valid(), [](WavLayout& s) { s.riffSize = 0xFFFFFFFFu; }), "RIFF size is 4294967295"},
        {"tiny RIFF size", With(Valid(), [](WavLayout& s) { s.riffSize = 2; }), "RIFF size is 2 bytes, too small"},
        {"huge fmt size", With(Valid(), [](WavLayout& s) { s.fmtSize = 0xFFFFFFF0u; }),
         "chunk 'fmt ' at offset 12 declares 4294967280 bytes"},
        {"huge data size", With(Valid(), [](WavLayout& s) { s.dataSize = 0xFFFFFFFFu; }),
         "chunk 'data' at offset 48 declares 4294967295 bytes but only 16 remain"},
        {"data size past the end", With(Valid(), [](WavLayout& s) { s.dataSize = 18; }), "declares 18 bytes"},
        {"stray bytes after the chunks", strayBytes, "chunk header at offset 72 needs 8 bytes but only 4 remain"},
        {"short fmt", With(Valid(), [](WavLayout& s) { s.fmtKeep = 14; }), "'fmt ' chunk is 14 bytes"},
        {"zero channels", With(Valid(), [](WavLayout& s) { s.channels = 0; }), "channels is 0, expected 1 or 2"},
        {"three channels", With(Valid(), [](WavLayout& s) { s.channels = 3; }), "channels is 3"},
        {"zero sample rate", With(Valid(), [](WavLayout& s) { s.rate = 0; }), "sampleRate is 0"},
        {"12-bit PCM", With(Valid(), [](WavLayout& s) { s.bits = 12; }), "bitsPerSample is 12"},
        {"16-bit float", With(Valid(), [](WavLayout& s) { s.format = 3; }), "bitsPerSample is 16; float"},
        {"compressed", With(Valid(), [](WavLayout& s) { s.format = 0x55; }), "audioFormat is 0x0055"},
        {"wrong block align", With(Valid(), [](WavLayout& s) { s.blockAlign = 3; }), "blockAlign is 3, expected 4"},
        {"wrong byte rate", With(Valid(), [](WavLayout& s) { s.byteRate = 1; }), "byteRate is 1, expected 176400"},
        {"extensible with a foreign GUID", badGuid, "sub-format GUID"},
        {"short extensible fmt", With(badGuidLayout, [](WavLayout& s) { s.fmtKeep = 30; }),
         "extensible format needs 40 bytes"},
        {"no fmt chunk", With(Valid(), [](WavLayout& s) { s.fmtChunk = false; }), "there is no 'fmt ' chunk"},
        {"no data chunk", With(Valid(), [](WavLayout& s) { s.dataChunk = false; }), "there is no 'data' chunk"},
        {"second data chunk", twoData, "second 'data' chunk"},
        {"partial frame", With(Valid(), [](WavLayout& s) { s.data.resize(7); }),
         "'data' chunk is 7 bytes, not a whole number of 4-byte frames"},
        {"no samples", With(Valid(), [](WavLayout& s) { s.data.clear(); }), "holds no samples"},
        {"NaN sample", Layout(3, 32, 1, 48000, LeFloat({0.5f, std::nanf("")})).Bytes(),
         "sample 1 is not a finite number"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            WavReader::Read(c.bytes, "sounds/damaged.wav");
            // Reached only when Read returns. The failure is not fatal, so the other cases still
            // run; an exception of another type is not caught here and fails the test.
            ADD_FAILURE() << "read without an error";
        } catch (const AudioFileError& e) {
            EXPECT_THAT(e.what(), StartsWith("sounds/damaged.wav: "));
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

TEST(WavReader, EveryTruncationIsAnErrorEvenWithTheRiffSizePatchedToFit) {
    const std::vector<std::uint8_t> full = Valid().Bytes();
    // Shows that the whole file is valid, so that the errors below come from the cut alone.
    ASSERT_NO_THROW(WavReader::Read(full, "full.wav"));
    for (std::size_t length = 0; length < full.size(); ++length) {
        std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(WavReader::Read(cut, "cut.wav"), AudioFileError) << "cut to " << length << " bytes";
        // From 12 bytes on the RIFF header is complete and its size can be made to fit. Cut to 48
        // bytes, the file then lacks its 'data' chunk; cut to 71, that chunk declares 16 bytes and
        // has 15.
        if (length >= 12) {
            // A writer that stopped early but fixed up the header: the chunk sizes must catch it.
            const auto riff = static_cast<std::uint32_t>(length - 8);
            std::memcpy(cut.data() + 4, &riff, 4);
            EXPECT_THROW(WavReader::Read(cut, "cut.wav"), AudioFileError) << "patched, cut to " << length << " bytes";
        }
    }
}

TEST(WavReader, RandomCorruptionEitherDecodesSanelyOrReportsAnError) {
    const std::vector<std::uint8_t> original = Layout(3, 32, 2, 48000, LeFloat({0.1f, 0.2f, 0.3f, 0.4f})).Bytes();
    // The fixed seed, and plain remainders instead of library distributions, give the same
    // corruptions on every run and platform, so a failing round can be repeated.
    std::mt19937 random(1234);
    int errors = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bytes = original;
        // One to four bytes are overwritten. Two writes can hit the same byte or store the value
        // already there, so a round may leave the file valid, and decoding is an accepted outcome.
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int f = 0; f < flips; ++f)
            bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        try {
            const WavData wav = WavReader::Read(bytes, "noise.wav");
            ASSERT_TRUE(wav.channels == 1 || wav.channels == 2);
            ASSERT_GT(wav.frequency, 0);
            ASSERT_FALSE(wav.frames.empty());
            ASSERT_EQ(wav.frames.size() % static_cast<std::size_t>(wav.channels), 0u);
            // The samples are stored as floats, so a changed byte can turn one into a NaN or an
            // infinity. Such a file must be reported, not decoded.
            for (float v : wav.frames)
                ASSERT_TRUE(std::isfinite(v));
        } catch (const AudioFileError& e) {
            ASSERT_THAT(e.what(), StartsWith("noise.wav: "));
            ++errors;
        }
    }
    // Keeps the test from passing with a reader that accepts nearly everything: over a third of
    // the 3000 rounds must end in an error.
    EXPECT_GT(errors, 1000) << "most corruptions of the header should be caught";
}

// ---------------------------------------------------------------- clips from files

class AudioClipFileTest : public AudioTest {
protected:
    // Google Test builds a new fixture for each test, so this member and the files written through
    // it belong to one test.
    TempFolder folder{"tess_audio"};
};

TEST_F(AudioClipFileTest, LoadWavMakesAClipNamedAfterTheFile) {
    const auto path =
        folder.Write("Step.wav", Layout(1, 16, 2, 24000, Le16({16384, -16384, 0, 0, 8192, 8192})).Bytes());
    const auto clip = AudioClip::LoadWav(path);
    EXPECT_EQ(clip->name, "Step");
    EXPECT_EQ(clip->GetPath(), path.string());
    EXPECT_EQ(clip->GetChannels(), 2);
    EXPECT_EQ(clip->GetFrequency(), 24000);
    // GetSamples counts frames, not values: six values in two channels are three, which last 3 /
    // 24000 s.
    EXPECT_EQ(clip->GetSamples(), 3);
    EXPECT_FLOAT_EQ(clip->GetLength(), 3.0f / 24000.0f);
    // Exact comparison works here because 0.5 and 0.25 have exact float representations.
    EXPECT_EQ(std::vector<float>(clip->GetData().begin(), clip->GetData().end()),
              (std::vector<float>{0.5f, -0.5f, 0.0f, 0.0f, 0.25f, 0.25f}));
}

// LoadWav throws on failure, while Load logs the error and returns null. Both the missing and the
// damaged file must put the full path first in the message.
TEST_F(AudioClipFileTest, LoadWavNamesTheFileInEveryError) {
    const auto missing = folder.Path() / "Missing.wav";
    try {
        AudioClip::LoadWav(missing);
        ADD_FAILURE() << "a missing file loaded";
    } catch (const AudioFileError& e) {
        EXPECT_THAT(e.what(), StartsWith(missing.string() + ": cannot be read"));
    }
    const auto damaged = folder.Write("Damaged.wav", With(Valid(), [](WavLayout& s) { s.channels = 0; }));
    try {
        AudioClip::LoadWav(damaged);
        ADD_FAILURE() << "a damaged file loaded";
    } catch (const AudioFileError& e) {
        EXPECT_THAT(e.what(), StartsWith(damaged.string() + ": 'fmt ' chunk: channels is 0"));
    }
}

TEST_F(AudioClipFileTest, LoadSharesAClipWhileItIsHeldAndReportsFailuresAsErrors) {
    folder.Write("Shot.wav", Valid().Bytes());
    // Load resolves relative paths against this folder, so it has to be set before the first call.
    AudioClip::SetAssetsFolder(folder.Path());
    auto first = AudioClip::Load("Shot.wav");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AudioClip::Load("Shot.wav"), first) << "a held clip is shared";
    EXPECT_EQ(first->GetPath(), "Shot.wav") << "the path is kept as given, so files write it back the same";

    // A failed load logs both the path that was asked for and the reason from the reader.
    EXPECT_EQ(AudioClip::Load("Nothing.wav"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "'Nothing.wav' could not be loaded"));
    EXPECT_TRUE(log.Contains(LogType::Error, "cannot be read"));
}

TEST_F(AudioClipFileTest, TheShippedClickLoadsFromTheAssetsFolder) {
    AudioClip::SetAssetsFolder(std::filesystem::path(TESS_AUDIO_SOURCE_DIR) / "assets");
    const auto click = AudioClip::Load("audio/Click.wav");
    ASSERT_NE(click, nullptr) << log.Messages(LogType::Error).size() << " errors";
    EXPECT_EQ(click->name, "Click");
    EXPECT_EQ(click->GetChannels(), 1);
    EXPECT_NEAR(click->GetLength(), 0.2f, 1e-3f);
    float peak = 0.0f;
    for (float v : click->GetData())
        peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
}

TEST_F(AudioClipFileTest, FilesReferToAClipByItsPath) {
    folder.Write("Door.wav", Valid().Bytes());
    AudioClip::SetAssetsFolder(folder.Path());
    using Codec = FieldCodec<std::shared_ptr<AudioClip>>;

    std::shared_ptr<AudioClip> field;
    CollectingContext<ReadContext> read("Level.scene.json");
    Codec::Read(field, Json("Door.wav"), read);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->name, "Door");
    CollectingContext<WriteContext> write("Level.scene.json");
    EXPECT_EQ(Codec::Write(field, write), Json("Door.wav"));
    EXPECT_EQ(Codec::Write(nullptr, write), Json(nullptr));
    // A clip made in code has no path to store, so writing it reports an error. The count of one
    // below also shows that writing the file's clip and the null reported nothing.
    EXPECT_EQ(Codec::Write(AudioClip::Create("Beep", 1, 1, 8000), write), Json(""));
    ASSERT_EQ(write.errors.size(), 1u);
    EXPECT_THAT(write.errors[0], HasSubstr("'Beep' was made at run time and has no path"));

    // Two bad reads in a row, a wrong type and a missing file, must each add one error and leave
    // the clip from the first read in place.
    Codec::Read(field, Json(12), read);
    Codec::Read(field, Json("Gone.wav"), read);
    EXPECT_EQ(field->name, "Door") << "a value read with an error keeps what it had";
    ASSERT_EQ(read.errors.size(), 2u);
    EXPECT_THAT(read.errors[0], HasSubstr("expected an audio clip path or null, got"));
    EXPECT_THAT(read.errors[1], HasSubstr("Gone.wav: cannot be read"));
    // Null is a valid value and not an error, so unlike the two reads above it does replace the
    // clip.
    Codec::Read(field, Json(nullptr), read);
    EXPECT_EQ(field, nullptr);
}

// ---------------------------------------------------------------- clips from code

TEST(AudioClip, CreateRefusesImpossibleShapesNamingTheField) {
    struct Case {
        int samples, channels, frequency;
        const char* message;
    };
    // Each row has one bad field and valid values for the other two, so the message can only come
    // from that field.
    const Case cases[] = {{0, 1, 48000, "samples is 0"},
                          {10, 0, 48000, "channels is 0"},
                          {10, 3, 48000, "channels is 3"},
                          {10, 1, 0, "frequency is 0"},
                          {10, 1, 1000000, "frequency is 1000000"}};
    for (const Case& c : cases) {
        try {
            AudioClip::Create("Beep", c.samples, c.channels, c.frequency);
            ADD_FAILURE() << c.message << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), HasSubstr("AudioClip 'Beep': " + std::string(c.message)));
        }
    }
}

TEST(AudioClip, SetDataWritesWholeFramesAndRefusesWhatDoesNotFit) {
    LogCapture log;
    Log::SetStderrEnabled(false);
    auto clip = AudioClip::Create("Beep", 4, 2, 48000);
    // The offset counts frames: 1 skips two values in a stereo clip, so the four values land at
    // indices 2 to 5 of 8 and the rest stay zero.
    EXPECT_TRUE(clip->SetData(std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}, 1));
    const std::vector<float> expected{0, 0, 0.1f, 0.2f, 0.3f, 0.4f, 0, 0};
    EXPECT_EQ(std::vector<float>(clip->GetData().begin(), clip->GetData().end()), expected);

    EXPECT_FALSE(clip->SetData(std::vector<float>{1, 1, 1}, 0)) << "a partial frame";
    // Two frames from frame 3 would end at frame 5 of a clip that has 4.
    EXPECT_FALSE(clip->SetData(std::vector<float>{1, 1, 1, 1}, 3)) << "runs past the end";
    EXPECT_FALSE(clip->SetData(std::vector<float>{1, 1}, -1)) << "negative offset";
    // The first value is valid, so the whole input has to be checked before anything is written;
    // otherwise the comparison below would find a 1 at the start.
    EXPECT_FALSE(clip->SetData(std::vector<float>{1, std::nanf("")}, 0)) << "NaN";
    EXPECT_EQ(std::vector<float>(clip->GetData().begin(), clip->GetData().end()), expected)
        << "refusals change nothing";
    EXPECT_EQ(log.Messages(LogType::Error).size(), 4u);
    Log::SetStderrEnabled(true);
}

} // namespace
} // namespace engine::test
