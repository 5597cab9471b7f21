// Writing loaded files back: a file that lists every field in the written form comes back the same.

#include "SerializationFixture.h"

#include "platform/core/Transform.h"
#include "platform/serialization/JsonFile.h"
#include "platform/serialization/SceneWriter.h"

namespace engine::test {

namespace {
/// Parsed for comparison: member order does not matter, numbers compare by value.
nlohmann::json Parsed(const std::string& text) {
    return nlohmann::json::parse(text);
}
nlohmann::json Parsed(const Json& json) {
    // The text form is the common ground: the writer's result is dumped and parsed again, so it
    // ends up in the same type as the expected text.
    return nlohmann::json::parse(json.dump());
}

// The item refers to the crate by asset id, so writing it back also needs the database to turn the
// loaded prefab into "prefab.crate" again. The null upgrade checks that an empty reference is
// written out and not dropped.
const char* kItem = R"({
  "type": "ItemAsset", "assetId": "item.rifle",
  "fields": {"displayName": "Rifle", "price": 250, "upgrade": null, "pickup": {"$asset": "prefab.crate"}}
})";

// The inactive, rotated Lid and the pivot that points at it cover state that a writer handling
// only the root would lose.
const char* kCrate = R"({
  "assetId": "prefab.crate",
  "root": {
    "id": 1, "name": "Crate", "tag": "Pickup", "layer": 3, "active": true,
    "transform": {"position": [0.0, 0.5, 0.0], "rotation": [0.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0]},
    "components": [{"type": "Spinner", "id": 2, "enabled": true, "fields": {"rate": 45.0, "pivot": {"$ref": 3}}}],
    "children": [{
      "id": 3, "name": "Lid", "tag": "Untagged", "layer": 0, "active": false,
      "transform": {"position": [0.0, 1.0, 0.0], "rotation": [90.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0]},
      "components": [], "children": []
    }]
  }
})";

/// Every object member and every field of Everything, in the form the writer uses.
const char* kFullScene = R"({"objects": [
  {
    "id": 10, "name": "Host", "tag": "Player", "layer": 5, "active": true,
    "transform": {"position": [1.0, 2.0, -3.5], "rotation": [30.0, 45.0, 0.0], "scale": [1.0, 2.0, 1.0]},
    "components": [
      {"type": "Everything", "id": 11, "enabled": false, "fields": {
        "flag": true, "small": -3, "port": 8080, "big": 123456789012, "speed": 0.1, "precise": 0.30000000000000004,
        "label": "gate", "mode": "Broken", "raw": 1,
        "v2": [0.5, -1.0], "v3": [1.0, 2.0, 3.5], "v4": [0.0, 0.25, 0.5, 1.0], "rot": [10.0, 270.0, 5.5],
        "tint": [1.0, 0.5, 0.25, 1.0],
        "curve": {"keys": [[0.0, 0.0, 0.0, "Infinity"], [1.0, 2.0, 0.5, 0.5]], "preWrapMode": "Clamp",
                  "postWrapMode": "Loop"},
        "numbers": [1, 2, 3], "switches": [true, false],
        "weights": {"body": 1.0, "head": 2.5}, "byLevel": {"1": "intro", "2": "boss"},
        "range": {"min": 0.0, "max": 1.0},
        "loot": [{"item": "ammo", "count": 3, "range": {"min": 1.0, "max": 2.0}, "dropAt": {"$ref": 14}}],
        "condition": {"$type": "TimerCondition", "weight": 1.0, "seconds": 2.5, "owner": {"$ref": 10}},
        "shared": null,
        "conditions": [{"$type": "OffsetCondition", "weight": 0.5, "extra": 3},
                       {"$type": "KillCondition", "weight": 1.0, "kills": 2}],
        "target": {"$ref": 12}, "anchor": {"$ref": 14}, "peer": {"$ref": 11}, "links": [{"$ref": 13}, null],
        "item": {"$asset": "item.rifle"}, "prefab": {"$asset": "prefab.crate"}}},
      {"type": "Marker", "id": 15, "enabled": true, "fields": {"order": 2}}
    ],
    "children": [{
      "id": 14, "name": "Muzzle", "tag": "Untagged", "layer": 0, "active": false,
      "transform": {"position": [0.0, 0.0, 1.0], "rotation": [0.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0]},
      "components": [], "children": []
    }]
  },
  {
    "id": 12, "name": "Other", "tag": "Untagged", "layer": 0, "active": true,
    "transform": {"position": [0.0, 0.0, 0.0], "rotation": [0.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0]},
    "components": [{"type": "Spinner", "id": 13, "enabled": true, "fields": {"rate": 90.0, "pivot": {"$ref": 10}}}],
    "children": []
  }
]})";
} // namespace

// Puts both assets on disk before each test. The full scene names them by asset id, and the item
// in turn names the crate.
class RoundTripTest : public SerializationTest {
protected:
    void SetUp() override {
        Write("data/items/rifle.asset.json", kItem);
        Write("prefabs/crate.prefab.json", kCrate);
    }
};

TEST_F(RoundTripTest, ASceneThatListsEveryFieldIsWrittenBackTheSame) {
    const auto source = LoadScene("Full", kFullScene);
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    // The ids from the load are handed back to the writer, because the expected text contains the
    // exact numbers, such as 10 for Host and 14 for Muzzle.
    const WriteResult out =
        SceneWriter(Assets().get())
            .WriteScene(engine.GetSceneManager().GetActiveScene(), source->GetFile(), &source->GetIds());
    EXPECT_TRUE(out.report.Ok()) << out.report.ToString();
    // Any field that is skipped, added or rounded shows up here. For example, "big" is
    // 123456789012, which does not fit in 32 bits, and "precise" is 0.30000000000000004, which
    // would come back as another number if it passed through a float.
    EXPECT_EQ(Parsed(out.json), Parsed(std::string(kFullScene))) << JsonFile::Dump(out.json);
}

TEST_F(RoundTripTest, PrefabsAndDataAssetsAreWrittenBackTheSame) {
    AssetDatabase& db = *Assets();
    GameObject* crate = db.LoadPrefab("prefab.crate");
    ASSERT_NE(crate, nullptr);
    const SceneWriter writer(&db);
    // The database supplies the file and the ids it recorded on loading, so the root, its Spinner
    // and the Lid are written as 1, 2 and 3 again.
    const WriteResult prefab =
        writer.WritePrefab(*crate, "prefab.crate", db.FileOf("prefab.crate"), db.IdsOf("prefab.crate"));
    EXPECT_TRUE(prefab.report.Ok()) << prefab.report.ToString();
    EXPECT_EQ(Parsed(prefab.json), Parsed(std::string(kCrate))) << JsonFile::Dump(prefab.json);

    const auto item = db.Load<ItemAsset>("item.rifle");
    ASSERT_TRUE(item);
    // Unlike a scene or a prefab, a data asset takes no id table: its file holds fields only, with
    // no objects or components to number.
    const WriteResult asset = writer.WriteAsset(*item, db.FileOf("item.rifle"));
    EXPECT_TRUE(asset.report.Ok()) << asset.report.ToString();
    EXPECT_EQ(Parsed(asset.json), Parsed(std::string(kItem)));
}

TEST_F(RoundTripTest, WrittenTextLoadsBackIntoTheSameObjects) {
    // Objects made in code have no file ids: the writer numbers them and references follow.
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    b->GetTransform().SetParent(&a->GetTransform(), false);
    b->GetTransform().SetLocalEulerAngles({0, 90, 0});
    auto* e = a->AddComponent<Everything>();
    e->anchor = &b->GetTransform();
    // A component that refers to itself needs its id settled before its own fields are complete,
    // so the writer cannot number things only after writing them.
    e->peer = e;
    e->speed = 0.3f;
    e->condition = std::make_unique<KillCondition>();
    b->AddComponent<Spinner>()->pivot = &a->GetTransform();

    const SceneWriter writer(Assets().get());
    // No id table is passed, so all numbers in this output are the writer's own choice.
    const WriteResult first = writer.WriteScene(engine.GetSceneManager().GetActiveScene(), "code");
    ASSERT_TRUE(first.report.Ok()) << first.report.ToString();
    const std::string text = JsonFile::Dump(first.json);
    const auto source = LoadScene("Written", text);
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString() << text;
    const Everything* loaded = Host();
    ASSERT_NE(loaded, nullptr);
    GameObject* loadedB = &Root(0)->GetTransform().GetChild(0)->GetGameObject();
    EXPECT_EQ(loaded->anchor.Get(), &loadedB->GetTransform());
    EXPECT_EQ(loaded->peer.Get(), loaded);
    // Exact equality is intended: the short decimal in the text has to read back as the very same
    // float.
    EXPECT_EQ(loaded->speed, 0.3f);
    EXPECT_EQ(loaded->condition->Kind(), "kill");
    EXPECT_EQ(loadedB->GetComponent<Spinner>()->pivot.Get(), &Root(0)->GetTransform());
    EXPECT_NEAR(loadedB->GetTransform().GetLocalEulerAngles().y, 90.0f, 1e-3f);

    // This time the ids come from loading the first output. The writer has to reuse them, or the
    // two results would differ in numbering.
    const WriteResult second =
        writer.WriteScene(engine.GetSceneManager().GetActiveScene(), source->GetFile(), &source->GetIds());
    EXPECT_EQ(Parsed(second.json), Parsed(first.json));
    // Stricter than the comparison above, which ignores member order and number spelling. Here
    // both have to match, down to the last character.
    EXPECT_EQ(JsonFile::Dump(second.json), text); // the same text, so files do not churn
}

TEST_F(RoundTripTest, ReferencesOutOfTheFileAreWriteErrors) {
    GameObject* inFile = GameObject::Create("InFile");
    GameObject* stray = GameObject::CreateTemplate("Stray"); // neither in the scene nor an asset
    auto* e = inFile->AddComponent<Everything>();
    e->target = stray;
    // The condition's owner is left unset. The single error expected below shows that an empty
    // reference inside a polymorphic value is not reported.
    e->condition = std::make_unique<TimerCondition>();
    const WriteResult out = SceneWriter(Assets().get()).WriteScene(engine.GetSceneManager().GetActiveScene(), "x");
    ASSERT_EQ(out.report.Count(), 1u) << out.report.ToString();
    EXPECT_EQ(out.report.Errors()[0].path, "/objects/0/components/0/fields/target");
    EXPECT_NE(out.report.Errors()[0].message.find("GameObject 'Stray', which is neither in this file nor an asset"),
              std::string::npos);
    // The reference is written as null, so the output holds no id that a later load would fail to
    // find, and the rest of the object is still written.
    EXPECT_TRUE(out.json["objects"][0]["components"][0]["fields"]["target"].is_null());
}

TEST_F(RoundTripTest, FloatsAreWrittenInTheirShortestForm) {
    GameObject* go = GameObject::Create("F");
    auto* e = go->AddComponent<Everything>();
    e->speed = 0.1f;
    // One third as a float needs eight digits, 0.33333334, to read back unchanged; widened to
    // double it would print as 0.3333333432674408. Negative zero equals zero in a comparison, so
    // only the text can show that its sign was kept.
    e->v2 = {1.0f / 3.0f, -0.0f};
    // JSON has no number for infinity, so the keyframe's last value has to be written as a string.
    e->curve = AnimationCurve({Keyframe(0, 0, 0, Mathf::Infinity)});
    const WriteResult out = SceneWriter().WriteScene(engine.GetSceneManager().GetActiveScene(), "f");
    const std::string text = JsonFile::Dump(out.json);
    // The comma is part of the search, so a longer spelling such as 0.10000000149011612 does not
    // match.
    EXPECT_NE(text.find("\"speed\": 0.1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"v2\": [0.33333334, -0.0]"), std::string::npos) << text;
    EXPECT_NE(text.find("[0.0, 0.0, 0.0, \"Infinity\"]"), std::string::npos) << text;
}

} // namespace engine::test
