// A sound file named as an animation event's object argument reaches the event's method as an AudioClipAsset.

#include "AudioTestSupport.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClipAsset.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Reflection.h"

namespace engine::test {
namespace {

// Follows a sound file from an animation clip's JSON to a method call on a component. The fixture
// registers the types and writes a WAV file, the clip loader turns the path in the event into a
// sound asset, and a stepped animator fires the event into a component that records the clips it
// was handed. A second test checks that a broken sound file already fails when the clip is loaded.
class SoundPlayer : public Behaviour {
public:
    std::vector<std::shared_ptr<AudioClip>> played;
    // A null argument is recorded as a null entry, so the number of calls stays right and a test
    // can tell a missing sound from a missing call.
    void PlaySound(AudioClipAsset* sound) { played.push_back(sound ? sound->GetClip() : nullptr); }

    static void RegisterType() {
        auto t = ::engine::TypeRegistry::Register<SoundPlayer, Behaviour>("SoundPlayer", "test.SoundPlayer");
        TESS_METHOD(t, PlaySound);
    }
};

class AudioClipAssetTest : public AudioTest {
protected:
    // The base types come first, since each later registration names its base: SoundPlayer refers
    // to Behaviour, and Behaviour to Component.
    AudioClipAssetTest() {
        ::engine::TypeRegistry::Register<Component, ::engine::NoBase>("Component", "engine.Component");
        ::engine::TypeRegistry::Register<Behaviour, Component>("Behaviour", "engine.Behaviour");
        RegisterAnimationTypes();
        RegisterAudioTypes();
        SoundPlayer::RegisterType();
    }
    TempFolder folder{"sound_events"};

    std::string Wav(const std::string& name, int frames) const {
        WavLayout wav;
        wav.rate = 22050;
        // Two zero bytes for each frame: 441 frames make 882 bytes of silence, which the first
        // test reads back as 441 samples.
        wav.data.assign(static_cast<std::size_t>(frames) * 2, 0);
        // Kept in a variable because the string view passed to Write only points into these bytes.
        const auto bytes = wav.Bytes();
        return folder.Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())).string();
    }
    // The path is pasted into the JSON without escaping, so it must hold no quotes or backslashes.
    static std::string Clip(const std::string& sound) {
        return R"({"name": "Fire", "length": 1, "loop": true, "events": [
            {"time": 0.5, "functionName": "PlaySound", "objectReferenceParameter": ")" +
               sound + "\"}]}";
    }
};

TEST_F(AudioClipAssetTest, AnEventHandsItsSoundFileToTheMethodByName) {
    const std::string shot = Wav("shot.wav", 441);
    const auto loaded = AnimationAssetLoader::ParseClip(Clip(shot), "fire.clip.json");
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
    AnimatorController c;
    c.name = "Gun";
    c.layers.emplace_back();
    c.layers[0].name = "Base";
    c.layers[0].states.emplace_back();
    c.layers[0].states[0].name = "Fire";
    c.layers[0].states[0].clip = loaded.asset;
    const auto built = AnimatorController::Build(std::move(c));
    ASSERT_TRUE(built.errors.empty());

    GameObject* gun = GameObject::Create("Gun");
    gun->AddComponent<Animator>()->runtimeAnimatorController = built.controller;
    auto* player = gun->AddComponent<SoundPlayer>();
    // The first step enters the state at 0 and the other eight play 2 s, two loops of the
    // one-second clip. The event at 0.5 is passed at 0.5 and 1.5, hence two calls.
    for (int i = 0; i < 9; ++i)
        engine.Step(0.25f);
    ASSERT_EQ(player->played.size(), 2u) << "once per loop";
    // Asserted, not just expected, because the next lines dereference it.
    ASSERT_TRUE(player->played[0]);
    EXPECT_EQ(player->played[0]->GetSamples(), 441);
    EXPECT_EQ(player->played[0], player->played[1]);
    std::string error;
    // Asking for the file again returns the clip the event already delivered, so the same path
    // shares one loaded clip.
    EXPECT_EQ(AudioClipAsset::ForFile(shot, error)->GetClip(), player->played[0]) << "one clip per file";
}

TEST_F(AudioClipAssetTest, AnUnreadableSoundIsAnErrorOfTheClipFile) {
    // Begins like a WAV file but ends after eight bytes, before the header is complete.
    const std::string broken = folder.Write("broken.wav", "RIFF....").string();
    const auto loaded = AnimationAssetLoader::ParseClip(Clip(broken), "fire.clip.json");
    EXPECT_FALSE(loaded.Ok());
    // The message leads from the clip file through the event's field to the sound file, so the
    // entry to correct can be found from the text alone.
    EXPECT_NE(
        loaded.ErrorText().find("fire.clip.json: /events/0/objectReferenceParameter: sound file '" + broken + "': "),
        std::string::npos)
        << loaded.ErrorText();
    EXPECT_NE(loaded.ErrorText().find("broken.wav"), std::string::npos) << loaded.ErrorText();
}

} // namespace
} // namespace engine::test
