// The JSON files: the shipped example, and the messages for broken files.

#include "AnimationTestSupport.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/core/Reflection.h"

#include "tests/support/SourceDir.h"

#include <cstdlib>
#include <filesystem>

namespace engine::test {
namespace {

// Starts from the source directory, so the result does not depend on where the tests are run from,
// and generic_string gives forward slashes on every platform.
std::string AssetPath(const std::string& file) {
    return (SourceDir() / "assets" / "animation" / file).generic_string();
}

/// Counts footsteps and muzzle flashes of the example soldier.
class SoldierSounds : public Behaviour {
public:
    // Keeps the strings in the order the events fired, so a test can check the sequence as well as
    // the number.
    std::vector<std::string> feet;
    int flashes = 0;
    void OnFootstep(const AnimationEvent* e) { feet.push_back(e->stringParameter); }
    // Receives a float instead of the whole event and ignores its value; only the call is counted.
    void OnMuzzleFlash(float) { ++flashes; }
    static void RegisterType() {
        auto t = TypeRegistry::Register<SoldierSounds, Behaviour>("SoldierSounds", "test.SoldierSounds");
        TESS_METHOD(t, OnFootstep);
        TESS_METHOD(t, OnMuzzleFlash);
    }
};

// Used by the tests that play something. Those that only parse text use a plain TEST, without an
// engine or registered types.
class AssetLoaderTest : public AnimationTest {};

TEST_F(AssetLoaderTest, TheShippedSoldierLoadsAndPlays) {
    SoldierSounds::RegisterType();
    const auto controller = AnimationAssetLoader::LoadController(AssetPath("soldier.controller.json"));
    // An ASSERT, because the asset is used further down; a failed load ends the test and prints
    // the loader's messages.
    ASSERT_TRUE(controller.Ok()) << controller.ErrorText();
    const auto avatar = AnimationAssetLoader::LoadAvatar(AssetPath("soldier.avatar.json"));
    ASSERT_TRUE(avatar.Ok()) << avatar.ErrorText();
    EXPECT_TRUE(avatar.asset->IsHuman());

    Humanoid body;
    Animator* a = MakeAnimator(controller.asset, body.root);
    a->avatar = avatar.asset;
    auto* sounds = body.root->AddComponent<SoldierSounds>();

    std::vector<std::pair<std::string, float>> clips;
    for (const auto& clip : a->GetClips())
        clips.emplace_back(clip->name, clip->length);
    EXPECT_EQ(clips, (std::vector<std::pair<std::string, float>>{{"Idle", 2.0f}, {"Walk", 1.0f}, {"Fire", 0.3f}}));
    EXPECT_EQ(a->GetLayerCount(), 2);
    // Holds only if the bone paths in the avatar file match the hierarchy that Humanoid builds.
    EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Head), body.head);

    // Nine frames of 0.125 s advance 8 x 0.125 = 1.0 s, because the first one only starts the
    // state. That is one pass through the 1 s walk, so each foot is expected once.
    a->SetFloat("Speed", 1.4f); // all walk
    for (int i = 0; i < 9; ++i)
        Frame(0.125f);
    EXPECT_EQ(sounds->feet, (std::vector<std::string>{"left", "right"}));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("Alive"));

    a->SetTrigger("Fire");
    Frame(0.05f);
    Frame(0.05f);
    // After two short frames the layer may still be blending into Fire or may have arrived, so
    // either is accepted. The checks also use the name both with and without its layer prefix.
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(1).IsName("Upper Body.Fire") ||
                a->GetCurrentAnimatorStateInfo(1).IsName("Fire"));
    Frame(0.05f);
    EXPECT_EQ(sounds->flashes, 1);
    EXPECT_GT(a->GetFloat("Recoil"), 0.3f) << "the clip's Recoil curve drives the parameter";
    EXPECT_TRUE(Errors().empty()) << Errors()[0];
}

TEST_F(AssetLoaderTest, InstantiatedCopiesShareTheAssetsAndKeepTheSettings) {
    const auto controller = AnimationAssetLoader::SharedController(AssetPath("soldier.controller.json"));
    ASSERT_NE(controller, nullptr);
    // Compares pointers and not contents: a second request for the same path has to return the
    // very same controller.
    EXPECT_EQ(AnimationAssetLoader::SharedController(AssetPath("soldier.controller.json")), controller)
        << "one file, one instance";
    Humanoid body;
    Animator* a = MakeAnimator(controller, body.root);
    a->avatar = Humanoid::MakeAvatar();
    a->speed = 0.5f;
    a->applyRootMotion = true;
    a->updateMode = AnimatorUpdateMode::UnscaledTime;
    // The copy is made before any frame has run, so the settings have to travel with the component
    // itself.
    GameObject* copy = GameObject::Instantiate(*body.root);
    auto* b = copy->GetComponent<Animator>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->runtimeAnimatorController, controller);
    EXPECT_EQ(b->avatar, a->avatar);
    EXPECT_FLOAT_EQ(b->speed, 0.5f);
    EXPECT_TRUE(b->applyRootMotion);
    EXPECT_EQ(b->updateMode, AnimatorUpdateMode::UnscaledTime);
    Frame(0.1f);
    // The name shows that the right bone was found, and the pointer check below that it belongs to
    // the copy. A pointer to the first body's head would pass the name check alone.
    EXPECT_EQ(b->GetBoneTransform(HumanBodyBones::Head)->GetGameObject().GetName(), "Head");
    EXPECT_NE(b->GetBoneTransform(HumanBodyBones::Head), body.head) << "bound to the copy's own bones";
}

TEST(AnimationAssetLoader, BrokenFilesAreReportedWithFilePathAndValue) {
    struct Case {
        const char* kind;
        const char* text;
        const char* expected;
    };
    // Messages give the file, the path inside the JSON and the problem. In /bones/0/position/0/0
    // the last two numbers mean the first key and its first element, the time. 1e400 is too large
    // for a double, so the whole parse fails and the path is just /, even when the number sits
    // inside a member. The spelling lenght is the input for the unknown member check and has to
    // stay.
    const Case cases[] = {
        {"clip", "{", "bad.json: /: not valid JSON"},
        {"clip", R"({"name": "A", "length": 1e400})", "bad.json: /: not valid JSON: number overflow parsing '1e400'"},
        {"controller", R"({"name": "C", "layers": [], "speed": -1e999})",
         "bad.json: /: not valid JSON: number overflow parsing '-1e999'"},
        {"avatar", R"({"name": "B", "bones": [1e400]})",
         "bad.json: /: not valid JSON: number overflow parsing '1e400'"},
        {"clip", R"({"name": "A", "length": 0})", "bad.json: /length: must be a positive number of seconds, not 0"},
        {"clip", R"({"name": "A", "length": 1, "lenght": 2})", "bad.json: /lenght: unknown member"},
        {"clip", R"({"length": 1})", "bad.json: /name: missing"},
        {"clip", R"({"name": "A", "length": 1, "bones": [{"path": "H", "position": [[0, 1, 2]]}]})",
         "bad.json: /bones/0/position/0: expected [time, 3 values], got [0,1,2]"},
        {"clip", R"({"name": "A", "length": 1, "bones": [{"path": "H", "position": [[2, 0, 0, 0]]}]})",
         "bad.json: /bones/0/position/0/0: time 2 lies outside the clip (0 to 1.0 s)"},
        {"clip", R"({"name": "A", "length": 1, "bones": [{"path": "H", "euler": [[0.5, 0, 0, 0], [0.5, 1, 1, 1]]}]})",
         "bad.json: /bones/0/euler/1/0: time 0.5 does not come after the key before it"},
        {"clip", R"({"name": "A", "length": 1, "events": [{"time": 3, "functionName": "F"}]})",
         "clip 'A': event 'F' at 3 s lies outside the clip (0 to 1 s)"},
        {"clip", R"({"name": "A", "length": 1, "loop": "yes"})",
         "bad.json: /loop: expected true or false, got \"yes\""},
        {"controller", R"({"name": "C", "layers": [{"name": "L", "states": [{"name": "S", "clip": "Nope"}]}]})",
         "bad.json: /layers/0/states/0/clip: no clip named 'Nope' in /clips"},
        {"controller", R"({"name": "C", "parameters": [{"name": "P", "type": "Double"}], "layers": []})",
         "bad.json: /parameters/0/type: expected one of Float, Int, Bool, Trigger, got \"Double\""},
        {"controller",
         R"({"name": "C", "layers": [{"name": "L", "states": [{"name": "S"}],
             "transitions": [{"from": "S", "to": "S", "conditions": [{"parameter": "X", "mode": "Sometimes"}]}]}]})",
         "bad.json: /layers/0/transitions/0/conditions/0/mode: expected one of If, IfNot, Greater, Less, Equals, "
         "NotEqual, got \"Sometimes\""},
        {"controller", R"({"name": "C", "layers": [{"name": "L", "states": [{"name": "S"}], "defaultState": "T"}]})",
         "bad.json: /: layer 'L': defaultState: no state 'T'"},
        {"controller", R"({"name": "C", "clips": ["missing.clip.json"], "layers": []})",
         "bad.json: /clips/0: dir/missing.clip.json: /: cannot be read"},
        {"avatar", R"({"name": "V", "bones": {"LeftHoof": "Hips/Hoof"}})",
         "bad.json: /bones/LeftHoof: not a HumanBodyBones name"},
        {"avatar", R"({"name": "V", "bones": {"Head": 3}})", "bad.json: /bones/Head: expected a bone path, got 3"},
    };
    for (const Case& c : cases) {
        // The results are held in a separate variable per parser, so the errors and the success
        // flag are copied out here for the common checks below.
        std::vector<std::string> errors;
        bool loaded = false;
        const std::string kind = c.kind;
        if (kind == "clip") {
            auto r = AnimationAssetLoader::ParseClip(c.text, "bad.json");
            errors = r.errors;
            loaded = r.Ok();
        } else if (kind == "controller") {
            // The third argument is the directory for clip file names, which is why the missing
            // clip is reported as dir/missing.clip.json.
            auto r = AnimationAssetLoader::ParseController(c.text, "bad.json", "dir");
            errors = r.errors;
            loaded = r.Ok();
        } else {
            auto r = AnimationAssetLoader::ParseAvatar(c.text, "bad.json");
            errors = r.errors;
            loaded = r.Ok();
        }
        EXPECT_FALSE(loaded) << c.text;
        std::string all;
        for (const std::string& e : errors)
            all += e + "\n";
        // Only a part of the joined text has to match, so a case may produce further errors, and
        // an expected text may stop early, as the first one does.
        EXPECT_NE(all.find(c.expected), std::string::npos) << "expected \"" << c.expected << "\" in:\n" << all;
    }
    const auto missing = AnimationAssetLoader::LoadClip("no/such/file.clip.json");
    // Asserted before element 0 is read, and it also demands that an unreadable file gives one
    // error and no follow-up messages.
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_EQ(missing.errors[0], "no/such/file.clip.json: /: cannot be read");
}

TEST(AnimationAssetLoader, ReadsEveryKindOfKeyAndCurve) {
    // Each key starts with its time: four numbers for position, scale and euler, five for a
    // rotation quaternion. The curve key with four numbers adds a slope on each side of its value.
    // The events are listed with the later one first, so the order has to be made by the loader.
    const auto r = AnimationAssetLoader::ParseClip(R"({
        "name": "Mixed", "length": 2, "loop": true,
        "bones": [
            {"path": "", "position": [[0, 0, 0, 0], [2, 2, 4, 6]], "scale": [[0, 1, 1, 1], [2, 3, 3, 3]]},
            {"path": "A", "rotation": [[0, 0, 0, 0, 1], [2, 0, 0.7071068, 0, 0.7071068]]},
            {"path": "A/B", "euler": [[0, 0, 0, 0], [2, 0, 90, 0]]}
        ],
        "curves": [{"attribute": "Blink", "keys": [[0, 0], [1, 1, 1, -1], [2, 0]]}],
        "events": [{"time": 1.5, "functionName": "Late"}, {"time": 0.5, "functionName": "Early", "intParameter": 3}]
    })",
                                                   "mixed.json");
    ASSERT_TRUE(r.Ok()) << r.ErrorText();
    const AnimationClip& clip = *r.asset;
    const BonePose rest;
    // Tracks are read by index, so they have to keep the order of the bones list. At 1 s of 2 s
    // the position is halfway to (2, 4, 6) and the scale halfway from 1 to 3.
    const BonePose root = clip.tracks[0].Sample(1.0f, rest);
    EXPECT_TRUE(Near(root.position, {1.0f, 2.0f, 3.0f}, 1e-5f)) << "straight between keys";
    EXPECT_TRUE(Near(root.scale, {2.0f, 2.0f, 2.0f}, 1e-5f));
    // The second rotation key is a quarter turn about Y, as is the Euler key of the next track, so
    // both should stand at 45 degrees halfway.
    EXPECT_NEAR(Quaternion::Angle(clip.tracks[1].Sample(1.0f, rest).rotation, Quaternion::Euler(0.0f, 45.0f, 0.0f)),
                0.0f, 0.1f);
    EXPECT_NEAR(Quaternion::Angle(clip.tracks[2].Sample(1.0f, rest).rotation, Quaternion::Euler(0.0f, 45.0f, 0.0f)),
                0.0f, 0.01f);
    // With slope 1 at both ends, the segment from (0, 0) to (1, 1) is a straight line and gives
    // 0.5. On a cubic Hermite curve a flat start would give 0.5 - 0.125 = 0.375.
    EXPECT_NEAR(clip.floatTracks[0].curve.Evaluate(0.5f), 0.5f, 1e-5f);
    ASSERT_EQ(clip.events.size(), 2u);
    EXPECT_EQ(clip.events[0].functionName, "Early") << "sorted by time";
    EXPECT_EQ(clip.events[0].intParameter, 3);
    // The clip loops and is 2 s long, so 2.5 wraps to 2.5 - 2 = 0.5.
    EXPECT_FLOAT_EQ(clip.WrapTime(2.5f), 0.5f);
}

} // namespace
} // namespace engine::test
