// Animation events naming a data asset as their object argument ("$asset:<id>"): the clip resolves it through the
// asset database, and the event hands the asset to a method taking its class.

#include "SerializationFixture.h"

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/animation/AnimationEventDispatcher.h"
#include "platform/core/Reflection.h"
#include "platform/serialization/AssetEventObjects.h"

namespace engine::test {
namespace {

// Keeps a list of what Equip was called with, so a test can see both the number of calls and the
// argument of each.
class Quartermaster : public Behaviour {
public:
    std::vector<std::string> equipped;
    // A null argument is recorded as the text "null", so a lost object shows up as a wrong entry
    // instead of a crash.
    void Equip(ItemAsset* item) { equipped.push_back(item ? item->displayName : "null"); }
    // Equip is registered by name because the event carries only the text "Equip" and the method
    // has to be found through reflection.
    static void RegisterType() {
        auto t = ::engine::TypeRegistry::Register<Quartermaster, Behaviour>("Quartermaster", "Tests.Quartermaster");
        TESS_METHOD(t, Equip);
    }
};

// The reference is pasted into the JSON between quotes without escaping, so it must not contain
// quotes or backslashes.
std::string ClipNaming(const std::string& reference) {
    return R"({"name": "Draw", "length": 1, "events": [{"time": 0.5, "functionName": "Equip",
               "objectReferenceParameter": ")" +
           reference + "\"}]}";
}

class AssetEventObjectsTest : public SerializationTest {
protected:
    // The resolver has to be installed before a test parses a clip, because the reference is
    // looked up during ParseClip.
    AssetEventObjectsTest() {
        Quartermaster::RegisterType();
        Write("data/rifle.asset.json",
              R"({"type": "ItemAsset", "assetId": "item.rifle", "fields": {"displayName": "Rifle"}})");
        InstallAssetEventObjects(Assets());
    }
};

TEST_F(AssetEventObjectsTest, AClipEventHandsTheNamedAssetToTheMethod) {
    const auto clip = AnimationAssetLoader::ParseClip(ClipNaming("$asset:item.rifle"), "draw.clip.json");
    ASSERT_TRUE(clip.Ok()) << clip.ErrorText();
    const AssetRef<ItemAsset> rifle = Assets()->Load<ItemAsset>("item.rifle");
    ASSERT_EQ(clip.asset->events.size(), 1u);
    // Equal pointers show that the clip holds the shared instance and not a copy of its own.
    EXPECT_EQ(clip.asset->events[0].objectParameter.object.Get(), rifle.Get());
    EXPECT_EQ(clip.asset->events[0].objectParameter.owner, nullptr) << "the database owns it";

    GameObject* hand = GameObject::Create("Hand");
    auto* quartermaster = hand->AddComponent<Quartermaster>();
    // The event is filled in by hand from the parsed clip, so dispatching is tested without
    // playing an animation.
    AnimationEvent record;
    record.functionName = "Equip";
    record.objectReferenceParameter = clip.asset->events[0].objectParameter.object.Get();
    AnimationEventDispatcher dispatcher;
    // The result is 1 for the one component on the object that takes the event.
    EXPECT_EQ(dispatcher.Dispatch(*hand, record, "Hand"), 1);
    EXPECT_EQ(quartermaster->equipped, std::vector<std::string>{"Rifle"});
}

TEST_F(AssetEventObjectsTest, AnUnknownAssetIsAnErrorOfTheClipFile) {
    const auto clip = AnimationAssetLoader::ParseClip(ClipNaming("$asset:item.nothing"), "draw.clip.json");
    EXPECT_FALSE(clip.Ok());
    // The message names the clip file, the path of the parameter, and both the whole reference and
    // the bare id.
    EXPECT_NE(clip.ErrorText().find("draw.clip.json: /events/0/objectReferenceParameter: asset '$asset:item.nothing': "
                                    "no asset with id 'item.nothing'"),
              std::string::npos)
        << clip.ErrorText();
}

} // namespace
} // namespace engine::test
