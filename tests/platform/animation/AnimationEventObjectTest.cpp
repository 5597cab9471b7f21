// Animation events with an object argument: a clip file names an asset, the resolvers turn it into an object, and
// the event calls a method taking that object's class by name.

#include "AnimationTestSupport.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/animation/AnimationEventObjects.h"
#include "platform/core/Reflection.h"

#include <map>

namespace engine::test {
namespace {

/// A registered asset kind of this test, named in clip files as "crate:<name>"; the crates live in a table the
/// test owns, so an event holds them weakly.
class Crate final : public Object {
public:
    explicit Crate(std::string name) : Object(std::move(name)) {}
};

// Owns the crates for all tests of the program. Clearing the table destroys them, which is how a
// test makes an event's object disappear.
std::map<std::string, std::unique_ptr<Crate>>& Crates() {
    static std::map<std::string, std::unique_ptr<Crate>> crates;
    return crates;
}

// The guard keeps a second fixture from adding the same resolver again.
void InstallCrates() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    ::engine::TypeRegistry::Register<Crate, ::engine::NoBase>("Crate", "test.Crate");
    AnimationEventObjects::AddResolver(
        "crate", [](const std::string& reference, std::string& error) -> std::optional<AnimationEventObject> {
            // A resolver answers in three ways. Without the "crate:" prefix it returns nothing and
            // leaves `error` alone, meaning the reference is not its kind. With the prefix but an
            // unknown name it also sets `error`, which then appears in the loader's message. The 6
            // is the length of the prefix, so "crate:Ammo" is looked up as "Ammo".
            if (reference.rfind("crate:", 0) != 0) return std::nullopt;
            const auto it = Crates().find(reference.substr(6));
            if (it == Crates().end()) {
                error = "no crate of that name";
                return std::nullopt;
            }
            return AnimationEventObject{it->second.get(), nullptr};
        });
}

class CrateReceiver : public Behaviour {
public:
    std::vector<std::string> calls;

    // Shares its name with the float version below, so the recorded text shows which of the two
    // the event chose.
    void Open(Crate* crate) { calls.push_back("Open(" + (crate ? crate->GetName() : std::string("null")) + ")"); }
    void Open(float value) { calls.push_back("Open(" + std::to_string(static_cast<int>(value)) + ")"); }
    // Takes the whole event, so it is called even when the object is gone and then sees a null
    // reference.
    void Inspect(const AnimationEvent* e) {
        const Object* o = e->objectReferenceParameter;
        calls.push_back("Inspect(" + (o ? o->GetName() : std::string("null")) + ")");
    }

    static void RegisterType() {
        auto t = ::engine::TypeRegistry::Register<CrateReceiver, Behaviour>("CrateReceiver", "test.CrateReceiver");
        // The cast picks one overload, since the plain address of Open would be ambiguous. Both go
        // in under the same name, and the event's arguments decide between them.
        RegisterMethod(t, "Open", static_cast<void (CrateReceiver::*)(Crate*)>(&CrateReceiver::Open), Access::Public);
        RegisterMethod(t, "Open", static_cast<void (CrateReceiver::*)(float)>(&CrateReceiver::Open), Access::Public);
        TESS_METHOD(t, Inspect);
    }
};

// Wraps event objects, already written as JSON and separated by commas, in a looping clip of one
// second.
std::string ClipFile(const std::string& events) {
    return R"({"name": "A", "length": 1, "loop": true, "events": [)" + events + "]}";
}

class AnimationEventObjectTest : public AnimationTest {
protected:
    AnimationEventObjectTest() {
        InstallCrates();
        CrateReceiver::RegisterType();
        // Has to exist before a test parses its clip, because references are looked up while the
        // file is read.
        Crates()["Ammo"] = std::make_unique<Crate>("Ammo");
    }
    // The table outlives the fixture, so it is emptied here to keep crates from reaching the next
    // test.
    ~AnimationEventObjectTest() override { Crates().clear(); }

    // The receiver goes on the animator's own game object, where events look for their methods.
    CrateReceiver* Play(const std::shared_ptr<const AnimationClip>& clip) {
        auto controller = BuildController([&](AnimatorController& c) { c.layers[0].states = {State("A", clip)}; });
        Animator* a = MakeAnimator(controller);
        return a->GetGameObject().AddComponent<CrateReceiver>();
    }
};

TEST_F(AnimationEventObjectTest, TheNamedObjectReachesAMethodTakingItsClass) {
    const auto loaded = AnimationAssetLoader::ParseClip(
        ClipFile(
            R"({"time": 0.25, "functionName": "Open", "floatParameter": 7, "objectReferenceParameter": "crate:Ammo"},
                    {"time": 0.5, "functionName": "Open", "floatParameter": 7},
                    {"time": 0.75, "functionName": "Inspect", "objectReferenceParameter": "crate:Ammo"})"),
        "a.clip.json");
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
    CrateReceiver* receiver = Play(loaded.asset);
    // The first frame only enters the state, so five frames of 0.2 reach 0.8. The events at 0.25,
    // 0.5 and 0.75 fire on the third, fourth and fifth frame.
    for (int i = 0; i < 5; ++i)
        Frame(0.2f);
    // With an object the overload taking a Crate wins; without one the float overload is called.
    const std::vector<std::string> expected = {"Open(Ammo)", "Open(7)", "Inspect(Ammo)"};
    EXPECT_EQ(receiver->calls, expected);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(AnimationEventObjectTest, AnObjectDestroyedSinceTheClipWasReadFallsBackToTheOtherArguments) {
    const auto loaded = AnimationAssetLoader::ParseClip(
        ClipFile(
            R"({"time": 0.25, "functionName": "Open", "floatParameter": 3, "objectReferenceParameter": "crate:Ammo"},
                    {"time": 0.5, "functionName": "Inspect", "objectReferenceParameter": "crate:Ammo"})"),
        "a.clip.json");
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
    // Cleared after parsing, so the reference was resolved while the crate existed and the event
    // now points at an object that is gone. Open then falls back to its float argument, 3.
    Crates().clear();
    CrateReceiver* receiver = Play(loaded.asset);
    // Four frames reach 0.6, past both events.
    for (int i = 0; i < 4; ++i)
        Frame(0.2f);
    const std::vector<std::string> expected = {"Open(3)", "Inspect(null)"};
    EXPECT_EQ(receiver->calls, expected);
}

TEST_F(AnimationEventObjectTest, AReferenceNoResolverKnowsIsAnErrorOfTheFileAndField) {
    struct Case {
        const char* reference;
        const char* expected;
    };
    // The first reference has a known prefix, so the message carries the resolver's own error. The
    // second is claimed by no resolver, so the message lists the known kinds instead.
    const Case cases[] = {
        {"crate:Nothing", "bad.clip.json: /events/0/objectReferenceParameter: crate 'crate:Nothing': no crate of "
                          "that name"},
        {"barrel:Red", "bad.clip.json: /events/0/objectReferenceParameter: 'barrel:Red' names no object (known "
                       "kinds: "},
    };
    for (const Case& c : cases) {
        const auto loaded = AnimationAssetLoader::ParseClip(
            ClipFile(std::string(R"({"time": 0, "functionName": "Open", "objectReferenceParameter": ")") + c.reference +
                     "\"}"),
            "bad.clip.json");
        EXPECT_FALSE(loaded.Ok()) << c.reference;
        // Only part of the text is compared, because the list of known kinds goes on after the
        // expected piece and depends on which resolvers are registered.
        EXPECT_NE(loaded.ErrorText().find(c.expected), std::string::npos) << loaded.ErrorText();
    }
}

} // namespace
} // namespace engine::test
