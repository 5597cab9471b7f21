// OnBeforeSerialize and OnAfterDeserialize: when they run, and that what they do shows in the data.

#include "SerializationFixture.h"

#include "platform/serialization/SceneWriter.h"

namespace engine::test {

namespace {
// The friend reference names id 3 before that object appears, and "keys" and "values" are parallel
// lists: "x" goes with 1 and "y" with 2.
const char* kHookedScene = R"({"objects": [
  {"id": 1, "name": "H", "components": [{"type": "Hooked", "id": 2, "fields": {
      "record": {"tags": ["a", "b"]}, "friendObject": {"$ref": 3}, "keys": ["x", "y"], "values": [1, 2]}}]},
  {"id": 3, "name": "Friend"}
]})";
}

TEST_F(SerializationTest, AfterDeserializeRunsInnerFirstOnceReferencesAreResolvedAndBeforeAwake) {
    const auto source = LoadScene("Hooks", kHookedScene);
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    // The friend comes later in the file, yet the component sees it resolved.
    EXPECT_EQ(Journal::Lines(),
              (std::vector<std::string>{"record:after tags=2", "component:after friend=set", "component:awake"}));
    const Hooked* h = Root(0)->GetComponent<Hooked>();
    // "lookup" is not among the scene's fields, so its pairs can only have been built from the two
    // lists during the load.
    EXPECT_EQ(h->lookup, (std::map<std::string, int>{{"x", 1}, {"y", 2}}));
}

TEST_F(SerializationTest, BeforeSerializeRunsOuterFirstAndItsChangesAreWritten) {
    const auto source = LoadScene("Hooks", kHookedScene);
    auto* h = Root(0)->GetComponent<Hooked>();
    // Only the map is edited, not "keys" or "values". The new pair reaches the output only if the
    // hook rebuilds both lists before the fields are written.
    h->lookup["z"] = 3;
    h->record.tags.push_back("c");
    // Drops the lines left by loading, so that the comparison below sees only what writing adds.
    Journal::Lines().clear();
    const WriteResult out =
        SceneWriter().WriteScene(engine.GetSceneManager().GetActiveScene(), source->GetFile(), &source->GetIds());
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"component:before", "record:before"}));
    const Json& fields = out.json["objects"][0]["components"][0]["fields"];
    // The map iterates in key order, so "z" comes last and its 3 takes the same place in "values".
    EXPECT_EQ(fields["keys"], Json::parse(R"(["x", "y", "z"])"));
    EXPECT_EQ(fields["values"], Json::parse("[1, 2, 3]"));
    // The loaded data has no "tagCount". The record's own hook has to supply it: "a" and "b" from
    // the file plus the "c" added above make 3.
    EXPECT_EQ(fields["record"]["tagCount"], 3);
}

TEST_F(SerializationTest, AThrowingHookIsAnErrorAndTheLoadGoesOn) {
    struct Throwing : Behaviour, ISerializationCallbacks {
        int value = 0;
        void OnAfterDeserialize() override { throw std::runtime_error("bad table"); }
    };
    auto t = TypeRegistry::Register<Throwing>("ThrowingHook");
    TESS_FIELD(t, value);
    const auto source = LoadScene("Throws", R"({"objects": [{"components": [{"type": "ThrowingHook",
        "fields": {"value": 4}}]}, {"name": "After"}]})");
    ASSERT_EQ(source->GetReport().Count(), 1u);
    EXPECT_EQ(source->GetReport().Errors()[0].path, "/objects/0/components/0/fields");
    EXPECT_EQ(source->GetReport().Errors()[0].message, "OnAfterDeserialize failed: bad table");
    // The fields are set before the hook runs, so the 4 from the file survives the exception
    // instead of the default 0.
    EXPECT_EQ(Root(0)->GetComponent<Throwing>()->value, 4);
    EXPECT_NE(Root(1), nullptr);
}

} // namespace engine::test
