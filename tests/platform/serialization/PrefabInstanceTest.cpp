// Prefabs placed in scene files: copies with the entry's own name, pose and flags, referred to by the entry's id.

#include "SerializationFixture.h"

#include "platform/core/Transform.h"
#include "platform/serialization/JsonFile.h"
#include "platform/serialization/SceneWriter.h"

namespace engine::test {

namespace {
// Ids 1 to 4 are local to the prefab. The Spinner's pivot refers to the child Head (3) and the
// Everything component refers to itself (4), so a copy has to redirect both. The tag, layer, scale
// and rate give the tests values that they can tell apart from an entry's overrides.
const char* kGuard = R"({
  "assetId": "prefab.guard",
  "root": {
    "id": 1, "name": "Guard", "tag": "Enemy", "layer": 3,
    "transform": {"position": [0.0, 0.5, 0.0], "scale": [2.0, 2.0, 2.0]},
    "components": [
      {"type": "Spinner", "id": 2, "fields": {"rate": 45.0, "pivot": {"$ref": 3}}},
      {"type": "Everything", "id": 4, "fields": {"speed": 2.0, "peer": {"$ref": 4}}}
    ],
    "children": [{"id": 3, "name": "Head", "transform": {"position": [0.0, 1.0, 0.0]}}]
  }
})";

nlohmann::json Parsed(const std::string& text) {
    return nlohmann::json::parse(text);
}
// Dumping and parsing again gives both sides of a comparison the same type. A default
// nlohmann::json object keeps its members sorted by key, so the order in which the writer emits
// them has no effect on equality.
nlohmann::json Parsed(const Json& json) {
    return nlohmann::json::parse(json.dump());
}
} // namespace

class PrefabInstanceTest : public SerializationTest {
protected:
    void SetUp() override {
        Write("prefabs/guard.prefab.json", kGuard);
        // The asset id is well formed but the root is a number instead of an object, so the id can
        // be found while loading the prefab fails.
        Write("prefabs/broken.prefab.json", R"({"assetId": "prefab.broken", "root": 5})");
        Write("data/rifle.asset.json", R"({"type": "ItemAsset", "assetId": "item.rifle"})");
    }
    // The result of GetChild is dereferenced at once, so i has to be below the child count. Tests
    // that are unsure of the count assert it first.
    static GameObject& Child(GameObject& go, std::size_t i) { return go.GetTransform().GetChild(i)->GetGameObject(); }
    // Writes whichever scene is active, so the source's scene has to be the active one when this
    // is called. Passing the ids from the load lets entries keep their numbers: what was read as
    // 40 is written as 40.
    WriteResult WriteBack(const SceneFileSource& source) {
        return SceneWriter(Assets().get())
            .WriteScene(engine.GetSceneManager().GetActiveScene(), source.GetFile(), &source.GetIds());
    }
};

TEST_F(PrefabInstanceTest, AnEntryOverridesThePrefabRootAndEachCopyIsItsOwn) {
    const auto source = LoadScene("Two", R"({"objects": [
      {"id": 40, "prefab": {"$asset": "prefab.guard"}, "name": "Enemy 1", "tag": "Boss", "layer": 7,
       "active": false, "transform": {"position": [5.0, 0.0, -2.0], "rotation": [0.0, 90.0, 0.0]}},
      {"id": 50, "prefab": {"$asset": "prefab.guard"}}
    ]})");
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    GameObject* a = Root(0);
    GameObject* b = Root(1);
    ASSERT_TRUE(a && b);

    EXPECT_EQ(a->GetName(), "Enemy 1");
    EXPECT_EQ(a->GetTag(), "Boss");
    EXPECT_EQ(a->GetLayer(), 7);
    EXPECT_FALSE(a->GetActiveSelf());
    EXPECT_EQ(a->GetTransform().GetLocalPosition(), Vector3(5, 0, -2));
    EXPECT_NEAR(a->GetTransform().GetLocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(a->GetTransform().GetLocalScale(), Vector3(2, 2, 2)); // not in the entry: the prefab's
    // Without overrides a copy is the prefab root as it is, under the prefab's own name.
    EXPECT_EQ(b->GetName(), "Guard");
    EXPECT_EQ(b->GetTag(), "Enemy");
    EXPECT_EQ(b->GetLayer(), 3);
    EXPECT_TRUE(b->IsActiveInHierarchy());
    EXPECT_EQ(b->GetTransform().GetLocalPosition(), Vector3(0, 0.5f, 0));
    // The copy has to be an ordinary scene object, although the prefab it is made from is held as
    // a template.
    EXPECT_FALSE(b->IsTemplate());

    // Each copy has its own components and children, and references inside the prefab point into the copy.
    auto* sa = a->GetComponent<Spinner>();
    auto* sb = b->GetComponent<Spinner>();
    ASSERT_TRUE(sa && sb);
    EXPECT_NE(sa, sb);
    // The file says {"$ref": 3} for both copies, yet each pivot has to reach its own Head. A
    // pointer to the template's Head, or to the other copy's, would fail here.
    EXPECT_EQ(sa->pivot.Get(), &Child(*a, 0).GetTransform());
    EXPECT_EQ(sb->pivot.Get(), &Child(*b, 0).GetTransform());
    EXPECT_EQ(b->GetComponent<Everything>()->peer.Get(), b->GetComponent<Everything>());
    // Changes one copy only. The other copy and the loaded prefab both have to stay at 45, which
    // shows that no component is shared between them.
    sa->rate = 1.0f;
    EXPECT_EQ(sb->rate, 45.0f);
    EXPECT_EQ(Assets()->LoadPrefab("prefab.guard")->GetComponent<Spinner>()->rate, 45.0f);
    // The copy that starts active woke up with the scene, with its fields already set.
    EXPECT_EQ(b->GetComponent<Everything>()->speedSeenInAwake, 2.0f);
    // Two roots and one Head under each make 4, so objects that come from a prefab count as well
    // as the entries in the file.
    EXPECT_EQ(source->GetObjectCount(), 4u);
}

TEST_F(PrefabInstanceTest, SceneObjectsReferToTheCopyAndChildrenGoUnderIt) {
    const auto source = LoadScene("Refs", R"({"objects": [
      {"id": 1, "name": "Host", "components": [{"type": "Everything", "id": 2, "fields": {
         "target": {"$ref": 40}, "anchor": {"$ref": 42}, "peer": {"$ref": 40}, "links": [{"$ref": 41}, {"$ref": 45}]}}]},
      {"id": 40, "prefab": {"$asset": "prefab.guard"}, "name": "Enemy", "ids": {"2": 41, "3": 45}, "children": [
         {"id": 42, "name": "Badge", "components": [{"type": "Spinner", "id": 43, "fields": {"pivot": {"$ref": 1}}}]},
         {"id": 44, "prefab": {"$asset": "prefab.guard"}, "name": "Rider"}
      ]}
    ]})");
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    GameObject* enemy = Root(1);
    ASSERT_NE(enemy, nullptr);
    ASSERT_EQ(enemy->GetTransform().GetChildCount(), 3u);
    EXPECT_EQ(Child(*enemy, 0).GetName(), "Head"); // the prefab's children first, then the entry's
    GameObject& badge = Child(*enemy, 1);
    GameObject& rider = Child(*enemy, 2);
    EXPECT_EQ(badge.GetName(), "Badge");
    EXPECT_EQ(rider.GetName(), "Rider");
    ASSERT_NE(rider.GetComponent<Spinner>(), nullptr);
    // The nested copy resolves its pivot to its own Head, not to the Head of the copy it hangs
    // under.
    EXPECT_EQ(rider.GetComponent<Spinner>()->pivot.Get(), &Child(rider, 0).GetTransform());

    // The entry's id is the copy's root, and serves handles to the root's components.
    const Everything* host = Host();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->target.Get(), enemy);
    // The peer handle was also given 40, the id of an object. It ends up at the Everything
    // component on that object, because the handle's type picks the component.
    EXPECT_EQ(host->peer.Get(), enemy->GetComponent<Everything>());
    EXPECT_EQ(host->anchor.Get(), &badge.GetTransform());
    // "ids" names parts inside the copy by the prefab's own ids.
    ASSERT_EQ(host->links.size(), 2u);
    // The entry maps prefab id 2 to scene id 41 and 3 to 45. Link 41 is therefore this copy's
    // Spinner, and link 45 is its Head, reached through the transform since the handle holds a
    // component. The Rider copy has no "ids", so its parts have no such names in the scene.
    EXPECT_EQ(host->links[0].Get(), enemy->GetComponent<Spinner>());
    EXPECT_EQ(host->links[1].Get(), &Child(*enemy, 0).GetTransform());
    // An added child uses the scene's ids, not the prefab's: 1 means Host here, although 1 is also
    // the id of the prefab's root.
    EXPECT_EQ(badge.GetComponent<Spinner>()->pivot.Get(), &Root(0)->GetTransform());
}

// One faulty entry and what it should lead to. The entry is placed first in the scene, so expected
// paths start with /objects/0, and the message needs to be only a part of the reported text.
struct InstanceErrorCase {
    // Becomes the suffix of the test's name, so it has to be unique in the list and hold only
    // characters that GoogleTest accepts there.
    const char* name;
    const char* entry;
    const char* path;
    const char* message;
    bool placed; // the copy is made despite the error
};

class PrefabInstanceErrorTest : public PrefabInstanceTest, public ::testing::WithParamInterface<InstanceErrorCase> {};

TEST_P(PrefabInstanceErrorTest, NamesTheFileAndFieldAndTheRestLoads) {
    const InstanceErrorCase& c = GetParam();
    // The object after the faulty entry refers to itself. Finding it with that reference set shows
    // that both object creation and reference resolution went on past the error.
    const auto source = LoadScene("Bad", std::string(R"({"objects": [)") + c.entry + R"(,
      {"id": 99, "name": "After", "components": [{"type": "Everything", "fields": {"target": {"$ref": 99}}}]}
    ]})");
    const LoadReport& report = source->GetReport();
    ASSERT_FALSE(report.Ok());
    // Only the first error is compared, so a case may report further ones without failing.
    const auto& first = report.Errors()[0];
    EXPECT_EQ(first.file, FileName("scenes/Bad.scene.json"));
    EXPECT_EQ(first.path, c.path) << report.ToString();
    EXPECT_NE(first.message.find(c.message), std::string::npos) << report.ToString();
    GameObject* after = GameObject::Find("After");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetComponent<Everything>()->target.Get(), after);
    // A copy carries the prefab's name Guard unless its entry calls it Placed, so finding either
    // name means that a copy was made.
    EXPECT_EQ(GameObject::Find("Guard") != nullptr || GameObject::Find("Placed") != nullptr, c.placed);
}

// In the cases that expect no copy, the "prefab" member itself leads to no usable prefab. In the
// others the prefab is good and a member beside it is wrong, so the copy is made and the error
// names that member.
INSTANTIATE_TEST_SUITE_P(
    Entries, PrefabInstanceErrorTest,
    ::testing::Values(
        InstanceErrorCase{"UnknownAsset", R"({"id": 40, "prefab": {"$asset": "prefab.none"}})", "/objects/0/prefab",
                          "unknown asset id 'prefab.none'", false},
        InstanceErrorCase{"BrokenPrefab", R"({"prefab": {"$asset": "prefab.broken"}})", "/objects/0/prefab",
                          "asset 'prefab.broken' could not be loaded", false},
        InstanceErrorCase{"DataAsset", R"({"prefab": {"$asset": "item.rifle"}})", "/objects/0/prefab",
                          "asset 'item.rifle' (ItemAsset) is not a prefab", false},
        InstanceErrorCase{"PlainString", R"({"prefab": "prefab.guard"})", "/objects/0/prefab",
                          "expected {\"$asset\": prefab asset id}", false},
        InstanceErrorCase{"ReferenceById", R"({"prefab": {"$ref": 99}})", "/objects/0/prefab",
                          "expected {\"$asset\": prefab asset id}", false},
        InstanceErrorCase{"WithComponents",
                          R"({"prefab": {"$asset": "prefab.guard"}, "name": "Placed", "components": []})",
                          "/objects/0/components", "a placed prefab takes its components from the prefab", true},
        InstanceErrorCase{"UnknownMember", R"({"prefab": {"$asset": "prefab.guard"}, "fields": {}})",
                          "/objects/0/fields", "a placed prefab has no member 'fields'", true},
        InstanceErrorCase{"UnknownInnerId", R"({"prefab": {"$asset": "prefab.guard"}, "ids": {"77": 46}})",
                          "/objects/0/ids/77", "prefab 'prefab.guard' has no object or component with id 77", true},
        InstanceErrorCase{"BadOverride", R"({"prefab": {"$asset": "prefab.guard"}, "layer": 40})", "/objects/0/layer",
                          "40", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefabInstanceTest, CheckingASceneReportsPlacedPrefabsAndLeavesNoCopyBehind) {
    const std::filesystem::path path = Write("scenes/Check.scene.json", R"({"objects": [
      {"id": 40, "prefab": {"$asset": "prefab.guard"}, "children": [{"prefab": {"$asset": "item.rifle"}}]},
      {"id": 1, "components": [{"type": "Everything", "fields": {"peer": {"$ref": 40}, "anchor": {"$ref": 41}}}]}
    ]})");
    // Check takes the path directly and returns only the report, so the scene does not need to be
    // loaded first.
    const LoadReport report = SceneFileSource::Check(path, Assets().get());
    // The two errors are the data asset used as a prefab and the reference to 41, which nothing in
    // the scene declares. The reference to 40 adds none, so checking also knows the id of a placed
    // prefab.
    ASSERT_EQ(report.Count(), 2u) << report.ToString();
    EXPECT_EQ(report.Errors()[0].path, "/objects/0/children/0/prefab");
    EXPECT_EQ(report.Errors()[1].path, "/objects/1/components/0/fields/anchor/$ref");
    // Guard and Head of the template make 2. A leftover copy, or the object with id 1, would raise
    // the count.
    EXPECT_EQ(engine.GameObjectCount(), 2u); // the prefab's template and its child: the copy is gone
}

TEST_F(PrefabInstanceTest, AnUnchangedCopyIsWrittenBackAsAPlacedPrefab) {
    // The written form: every own member, the inner ids it was loaded with, and only the children the entry added.
    const char* placed = R"({"objects": [
      {"id": 1, "name": "Host", "tag": "Untagged", "layer": 0, "active": true,
       "transform": {"position": [0.0, 0.0, 0.0], "rotation": [0.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0]},
       "components": [{"type": "Marker", "id": 2, "enabled": true, "fields": {"order": 0}}],
       "children": []},
      {"id": 40, "prefab": {"$asset": "prefab.guard"}, "name": "Enemy", "tag": "Enemy", "layer": 3, "active": true,
       "transform": {"position": [1.0, 0.0, 2.0], "rotation": [0.0, 90.0, 0.0], "scale": [2.0, 2.0, 2.0]},
       "ids": {"3": 45},
       "children": [
         {"id": 42, "name": "Badge", "tag": "Untagged", "layer": 0, "active": true,
          "transform": {"position": [0.0, 0.0, 0.0], "rotation": [0.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0]},
          "components": [{"type": "Spinner", "id": 43, "enabled": true, "fields": {"rate": 90.0, "pivot": {"$ref": 45}}}],
          "children": []}
       ]}
    ]})";
    const auto source = LoadScene("Placed", placed);
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    const WriteResult same = WriteBack(*source);
    EXPECT_TRUE(same.report.Ok()) << same.report.ToString();
    // Badge refers to 45, the Head inside the copy, and the copy still stays placed. That works
    // because the entry's "ids" gives prefab id 3 the scene id 45, so the reference can be written
    // without listing the copy's parts.
    EXPECT_EQ(Parsed(same.json), Parsed(std::string(placed))) << JsonFile::Dump(same.json);

    // A reference to a component of the root goes by the root's id, so the copy stays placed.
    GameObject* enemy = Root(1);
    // Host already has a Marker, so the new component is the second one, which is why its fields
    // are read from index 1 below.
    Root(0)->AddComponent<Everything>()->peer = enemy->GetComponent<Everything>();
    const WriteResult viaRoot = WriteBack(*source);
    EXPECT_EQ(viaRoot.json["objects"][1]["prefab"]["$asset"], "prefab.guard");
    // The peer is a component inside the copy, but the file has no id for it. The writer uses 40,
    // the id of the root it sits on.
    EXPECT_EQ(viaRoot.json["objects"][0]["components"][1]["fields"]["peer"]["$ref"], 40);
}

TEST_F(PrefabInstanceTest, ACopyThatChangedOrIsReferredIntoIsWrittenWholeAndReadsBackTheSame) {
    const auto source = LoadScene("Changed", R"({"objects": [
      {"id": 1, "name": "Host", "components": [{"type": "Everything", "id": 2}]},
      {"id": 40, "prefab": {"$asset": "prefab.guard"}, "name": "Changed"},
      {"id": 50, "prefab": {"$asset": "prefab.guard"}, "name": "Pointed"}
    ]})");
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    // A placed entry has no member for a component's field, so a rate of 10 instead of the
    // prefab's 45 can be kept only by writing the whole object.
    Root(1)->GetComponent<Spinner>()->rate = 10.0f;
    // This entry has no "ids" for the prefab's Head, so a placed form would leave the reference
    // with no id to name. The copy itself is unchanged; the reference alone forces the whole form.
    Host()->anchor = &Child(*Root(2), 0).GetTransform(); // into the copy, past its root
    const WriteResult out = WriteBack(*source);
    ASSERT_TRUE(out.report.Ok()) << out.report.ToString();
    for (std::size_t i : {1u, 2u}) {
        EXPECT_FALSE(out.json["objects"][i].contains("prefab")) << JsonFile::Dump(out.json);
        // Both the Spinner and the Everything component have to be listed, since without "prefab"
        // nothing else would bring them back.
        EXPECT_EQ(out.json["objects"][i]["components"].size(), 2u);
    }

    const auto again = LoadScene("Whole", JsonFile::Dump(out.json));
    ASSERT_TRUE(again->GetReport().Ok()) << again->GetReport().ToString();
    EXPECT_EQ(Root(1)->GetName(), "Changed");
    EXPECT_EQ(Root(1)->GetComponent<Spinner>()->rate, 10.0f);
    // Written whole, the Head gets an id in the scene file, and the copy's inner reference has to
    // follow it there instead of keeping the prefab's 3.
    EXPECT_EQ(Root(1)->GetComponent<Spinner>()->pivot.Get(), &Child(*Root(1), 0).GetTransform());
    EXPECT_EQ(Host()->anchor.Get(), &Child(*Root(2), 0).GetTransform());
}

} // namespace engine::test
