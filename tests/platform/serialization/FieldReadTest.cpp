// Reading fields from scene files: defaults, every kind of value, and every kind of error.

#include "SerializationFixture.h"

#include "platform/core/Transform.h"

#include <cctype>

namespace engine::test {

namespace {
// Where HostScene puts the fields of its Everything component; FieldCase adds the rest of an
// error's path to it.
constexpr const char* kFields = "/objects/0/components/0/fields";
}

TEST_F(SerializationTest, MissingFieldsAndMembersKeepTheCodesDefaults) {
    // The component has a type and nothing else, and the object has no name, tag, layer or
    // transform, so every value checked below is a default.
    const auto source = LoadScene("Defaults", R"({"objects": [{"components": [{"type": "Everything"}]}]})");
    EXPECT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    GameObject* go = Root(0);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetName(), "GameObject");
    EXPECT_EQ(go->GetTag(), "Untagged");
    EXPECT_EQ(go->GetLayer(), 0);
    EXPECT_TRUE(go->GetActiveSelf());
    EXPECT_EQ(go->GetTransform().GetLocalScale(), Vector3::One());
    const Everything* e = go->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    // A component made directly by its constructor supplies the expected values, so a changed
    // default in Everything needs no change in this test.
    const Everything fresh;
    EXPECT_EQ(e->speed, fresh.speed);
    EXPECT_EQ(e->label, fresh.label);
    EXPECT_EQ(e->numbers, fresh.numbers);
    EXPECT_EQ(e->v3, fresh.v3);
    EXPECT_EQ(e->curve.GetKeys(), fresh.curve.GetKeys());
    EXPECT_EQ(e->condition, nullptr);
    EXPECT_TRUE(e->GetEnabled());
}

TEST_F(SerializationTest, ReadsEveryKindOfValue) {
    // Several values sit on a limit: -128 and 65535 are the ends of their integer ranges, and
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold.
    const auto source = LoadScene("Values", HostScene(R"({
        "flag": true, "small": -128, "port": 65535, "big": 9007199254740993, "speed": 0.1, "precise": 0.1,
        "label": "north gate", "mode": "Lock", "raw": 1,
        "v2": [3, 4], "v3": [5, 6, 7], "v4": [8, 9, 10, 11], "rot": [0, 90, 0], "tint": [1, 0.5, 0, 1],
        "curve": {"keys": [[0, 0, 0, "Infinity"], [1, 2, 0, 0]], "preWrapMode": "Loop", "postWrapMode": "PingPong"},
        "numbers": [], "switches": [true, false, true],
        "weights": {"head": 2.5, "body": 1}, "byLevel": {"1": "intro", "-2": "secret"},
        "range": {"max": 9},
        "loot": [{"item": "ammo", "count": 30, "range": {"min": 1, "max": 2}}, {}]
    })"));
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    const Everything* e = Host();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->small, -128);
    EXPECT_EQ(e->port, 65535);
    EXPECT_EQ(e->big, 9007199254740993LL); // not rounded through a double
    // The same 0.1 in the file has to give the nearest float here and the nearest double on the
    // next line.
    EXPECT_EQ(e->speed, 0.1f);
    EXPECT_EQ(e->precise, 0.1);
    EXPECT_EQ(e->label, "north gate");
    EXPECT_EQ(e->mode, DoorMode::Lock);
    EXPECT_EQ(e->raw, Unnamed::B);
    EXPECT_EQ(e->v2, Vector2(3, 4));
    EXPECT_EQ(e->v3, Vector3(5, 6, 7));
    EXPECT_EQ(e->v4, Vector4(8, 9, 10, 11));
    // The file gives the rotation as three Euler angles in degrees, while the field is a
    // quaternion, so the result is checked by turning a vector instead of comparing components.
    const Vector3 turned = e->rot * Vector3::Forward(); // yaw 90 turns +Z onto +X
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-5f);
    EXPECT_EQ(e->tint, Color(1, 0.5f, 0, 1));
    ASSERT_EQ(e->curve.Length(), 2);
    EXPECT_EQ(e->curve.Evaluate(0.5f), 0.0f); // an infinite tangent holds the value: a step
    EXPECT_EQ(e->curve.preWrapMode, WrapMode::Loop);
    EXPECT_EQ(e->curve.postWrapMode, WrapMode::PingPong);
    EXPECT_TRUE(e->numbers.empty()); // the file's list replaces the default one
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping
    // and would split the macro's arguments at the commas inside them.
    EXPECT_EQ(e->switches, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(e->weights, (std::map<std::string, float>{{"body", 1.0f}, {"head", 2.5f}}));
    // JSON object keys are always strings, so "1" and "-2" have to be converted to the map's
    // integer keys.
    EXPECT_EQ(e->byLevel, (std::unordered_map<int, std::string>{{1, "intro"}, {-2, "secret"}}));
    // The file sets only max, so min keeps its default: a record is filled member by member and
    // not replaced as a whole.
    EXPECT_EQ(e->range.min, 0.0f);
    EXPECT_EQ(e->range.max, 9.0f);
    ASSERT_EQ(e->loot.size(), 2u);
    EXPECT_EQ(e->loot[0].item, "ammo");
    EXPECT_EQ(e->loot[0].count, 30);
    EXPECT_EQ(e->loot[0].range.max, 2.0f);
    // The empty object {} still adds an element to the list, with every member at its default.
    EXPECT_EQ(e->loot[1].item, "none");
}

TEST_F(SerializationTest, EnumsReadByValueAndIntegralFloatsAsIntegers) {
    // The number 7 is accepted because it is the value of Broken, though it is not the next one
    // after Lock. 443.0 has no fractional part and so counts as an integer, while 80.5 in the
    // error table does not.
    const auto source = LoadScene("Numbers", HostScene(R"({"mode": 7, "port": 443.0, "big": -5})"));
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    EXPECT_EQ(Host()->mode, DoorMode::Broken);
    EXPECT_EQ(Host()->port, 443);
    EXPECT_EQ(Host()->big, -5);
}

TEST_F(SerializationTest, ObjectMembersBuildTheHierarchy) {
    // Door sets every object member, Hinge and Handle are its children, and Second is a root of
    // its own, so the scene has two roots and not four.
    const auto source = LoadScene("Tree", R"({"objects": [
        {"id": 1, "name": "Door", "tag": "Respawn", "layer": 8, "active": false,
         "transform": {"position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 2]},
         "components": [{"type": "Spinner", "enabled": false}, {"type": "Tests.Marker", "fields": {"order": 4}}],
         "children": [{"name": "Hinge", "transform": {"position": [0, 1, 0]}}, {"name": "Handle"}]},
        {"name": "Second"}
    ]})");
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    ASSERT_EQ(engine.GetSceneManager().GetActiveScene().RootCount(), 2u);
    GameObject* door = Root(0);
    EXPECT_EQ(door->GetName(), "Door");
    EXPECT_EQ(door->GetTag(), "Respawn");
    EXPECT_EQ(door->GetLayer(), 8);
    EXPECT_FALSE(door->GetActiveSelf());
    EXPECT_EQ(door->GetTransform().GetLocalPosition(), Vector3(1, 2, 3));
    // The angle goes through a quaternion and back, so it is compared with a tolerance, unlike the
    // position above.
    EXPECT_NEAR(door->GetTransform().GetLocalEulerAngles().z, 90.0f, 1e-3f);
    ASSERT_EQ(door->GetTransform().GetChildCount(), 2u);
    Transform* hinge = door->GetTransform().GetChild(0);
    EXPECT_EQ(hinge->GetGameObject().GetName(), "Hinge");
    // Hinge says nothing about being active. It is inactive in the hierarchy only because its
    // parent Door is.
    EXPECT_FALSE(hinge->GetGameObject().IsActiveInHierarchy());
    // Children keep the order of the file, which is why Hinge is at index 0 and Handle at index 1.
    EXPECT_EQ(door->GetTransform().GetChild(1)->GetGameObject().GetName(), "Handle");
    // The component's own enabled flag is separate from the object's active state and is read from
    // the component's entry, beside "fields" and not inside it.
    EXPECT_FALSE(door->GetComponent<Spinner>()->GetEnabled());
    EXPECT_EQ(door->GetComponent<Marker>()->order, 4); // found by its qualified name
    EXPECT_EQ(Root(1)->GetName(), "Second");
}

TEST_F(SerializationTest, AValueWithAnErrorKeepsItsDefaultAndTheRestLoads) {
    // Three values are wrong: a text for a number, a vector that is too short, and one element of
    // a list. The label between them is good and must still be read.
    const auto source = LoadScene("Partial", HostScene(R"({"speed": "fast", "label": "kept", "v3": [1, 2],
                                                            "numbers": [4, "x", 6]})"));
    EXPECT_EQ(source->GetReport().Count(), 3u) << source->GetReport().ToString();
    const Everything* e = Host();
    ASSERT_NE(e, nullptr);
    // 1.5 is the default from the code; the unusable text "fast" does not turn the speed into 0.
    EXPECT_EQ(e->speed, 1.5f);
    EXPECT_EQ(e->label, "kept");
    EXPECT_EQ(e->v3, Vector3(1, 2, 3));
    EXPECT_EQ(e->numbers, (std::vector<int>{4, 0, 6})); // a bad element takes the element's default
    ASSERT_NE(Root(1), nullptr);                        // the objects after the bad values exist too
    // Every error carries the scene's file name and is also logged in the same words, so the log
    // alone is enough to find the bad value.
    for (const LoadError& err : source->GetReport().Errors()) {
        EXPECT_EQ(err.file, FileName("scenes/Partial.scene.json"));
        EXPECT_TRUE(log.Contains(LogType::Error, err.ToString())) << err.ToString();
    }
}

// One scene text and the single error it must give, with the path compared in full and the message
// in part.
struct ErrorCase {
    const char* what;
    std::string scene;
    std::string path;
    std::string message;
};

// Lets GoogleTest show the label of a failing case and not the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const ErrorCase& c) {
    return os << c.what;
}

/// A Host scene whose Everything has `fields`; the error is at `fieldPath` under its fields.
ErrorCase FieldCase(const char* what, const std::string& fields, const std::string& fieldPath,
                    const std::string& message) {
    // The path is completed here, so a table row gives only the part below the fields, such as
    // "/loot/1/count".
    return {what, HostScene(fields), std::string(kFields) + fieldPath, message};
}

class ErrorTableTest : public SerializationTest, public ::testing::WithParamInterface<ErrorCase> {};

// Loads the scene of one table row and checks that its one mistake gives one error, with the right
// file and path, both in the report and in the log.
TEST_P(ErrorTableTest, ReportsOneErrorWithFileAndPath) {
    const ErrorCase& c = GetParam();
    const auto source = LoadScene("Case", c.scene);
    const LoadReport& report = source->GetReport();
    // The count must be exactly 1: a bad value must not set off further errors, such as a second
    // one for the object or component around it.
    ASSERT_EQ(report.Count(), 1u) << report.ToString();
    const LoadError& e = report.Errors()[0];
    EXPECT_EQ(e.file, FileName("scenes/Case.scene.json"));
    EXPECT_EQ(e.path, c.path);
    // The table holds only the telling part of most messages, so a search is used and the full
    // text is printed on failure.
    EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
    EXPECT_TRUE(log.Contains(LogType::Error, e.ToString()));
}

// Ids in the reference cases belong to the host scene: 3 is a plain object and 4 a Spinner, while
// 8, 42 and 99 name nothing. The two oversized numbers differ: 1e39 fits a double but not a float,
// so it is an error at its field, while 1e400 fits neither and fails in parsing, with an empty
// path. Column 16 in the malformed case is the second of the two commas. The 600 nested arrays go
// past the limit of 512 levels.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, ErrorTableTest,
    ::testing::Values(
        // wrong value types
        FieldCase("number", R"({"speed": "fast"})", "/speed", R"(expected a number, got "fast")"),
        FieldCase("bool", R"({"flag": 1})", "/flag", "expected true or false, got 1"),
        FieldCase("integer", R"({"port": 80.5})", "/port", "expected an integer, got 80.5"),
        FieldCase("string", R"({"label": 5})", "/label", "expected a string, got 5"),
        FieldCase("vector length", R"({"v3": [1, 2]})", "/v3", "expected an array of 3 numbers, got [1,2]"),
        FieldCase("vector element", R"({"v2": [1, "x"]})", "/v2/1", R"(expected a number, got "x")"),
        FieldCase("color", R"({"tint": "#ff0000"})", "/tint", "expected an array of 4 numbers"),
        FieldCase("array", R"({"numbers": 5})", "/numbers", "expected an array, got 5"),
        FieldCase("array element", R"({"numbers": [1, "two"]})", "/numbers/1", "expected an integer"),
        FieldCase("map", R"({"weights": [1]})", "/weights", "expected an object, got [1]"),
        FieldCase("map value", R"({"weights": {"head": true}})", "/weights/head", "expected a number"),
        FieldCase("record", R"({"range": 3})", "/range", "expected an object, got 3"),
        FieldCase("record in array", R"({"loot": [{}, {"count": "many"}]})", "/loot/1/count", "expected an integer"),
        FieldCase("curve key", R"({"curve": {"keys": [[0, 0, 0]]}})", "/curve/keys/0", "array of 4 numbers"),
        FieldCase("curve wrap", R"({"curve": {"preWrapMode": "Bounce"}})", "/curve/preWrapMode", "wrap mode"),
        FieldCase("reference form", R"({"target": 3})", "/target", R"(expected null, {"$ref": id})"),
        FieldCase("asset ref form", R"({"item": {"$ref": 1}})", "/item", R"(expected null or {"$asset")"),
        // values out of range or not among the names
        FieldCase("signed range", R"({"small": 200})", "/small", "200 is out of range (-128 to 127)"),
        FieldCase("unsigned range", R"({"port": -1})", "/port", "-1 is out of range (0 to 65535)"),
        FieldCase("float range", R"({"speed": 1e39})", "/speed", "out of range for a 32-bit float"),
        FieldCase("enum name", R"({"mode": "Ajar"})", "/mode",
                  R"("Ajar" is not a value of DoorMode (Open = 0, Lock = 1, Broken = 7))"),
        FieldCase("enum value", R"({"mode": 3})", "/mode", "3 is not a value of DoorMode"),
        FieldCase("integer key", R"({"byLevel": {"one": "x"}})", "/byLevel/one", "key 'one' is not an integer"),
        FieldCase("curve time", R"({"curve": {"keys": [[0, 0, 0, 0], [0, 1, 0, 0]]}})", "/curve/keys/1",
                  "another key already has time 0"),
        // unknown fields and types
        FieldCase("unknown field", R"({"speeed": 2})", "/speeed", "Everything has no field 'speeed'"),
        FieldCase("unknown record field", R"({"range": {"mid": 3}})", "/range/mid", "Range has no field 'mid'"),
        FieldCase("unknown $type", R"({"condition": {"$type": "FogCondition"}})", "/condition/$type",
                  "unknown type 'FogCondition'"),
        FieldCase("non-derived $type", R"({"condition": {"$type": "Range"}})", "/condition/$type",
                  "'Range' is not derived from Condition"),
        FieldCase("abstract without $type", R"({"condition": {"weight": 2}})", "/condition", R"(missing "$type")"),
        FieldCase("field of the concrete type", R"({"conditions": [{"$type": "KillCondition", "seconds": 1}]})",
                  "/conditions/0/seconds", "KillCondition has no field 'seconds'"),
        // references
        FieldCase("dangling", R"({"target": {"$ref": 99}})", "/target/$ref",
                  "dangling reference: no object or component has id 99"),
        FieldCase("wrong component", R"({"peer": {"$ref": 4}})", "/peer/$ref",
                  "id 4 is of type Spinner, expected Everything"),
        FieldCase("object without it", R"({"peer": {"$ref": 3}})", "/peer/$ref",
                  "id 3 is of type GameObject, expected Everything"),
        FieldCase("in a list", R"({"links": [{"$ref": 4}, {"$ref": 42}]})", "/links/1/$ref", "no object or component"),
        FieldCase("in a record", R"({"loot": [{"dropAt": {"$ref": 8}}]})", "/loot/0/dropAt/$ref", "id 8"),
        FieldCase("unknown asset", R"({"item": {"$asset": "nope"}})", "/item/$asset", "unknown asset id 'nope'"),
        FieldCase("unknown prefab", R"({"target": {"$asset": "crate"}})", "/target/$asset", "unknown asset id 'crate'"),
        // the objects and the file
        ErrorCase{"duplicate id", R"({"objects": [{"id": 1}, {"id": 1}]})", "/objects/1/id",
                  "duplicate id 1 (first used at /objects/0/id)"},
        ErrorCase{"duplicate component id", R"({"objects": [{"id": 1, "components": [{"type": "Spinner", "id": 1}]}]})",
                  "/objects/0/components/0/id", "duplicate id 1"},
        ErrorCase{"unknown component", R"({"objects": [{"components": [{"type": "Rocket"}]}]})",
                  "/objects/0/components/0/type", "unknown component type 'Rocket'"},
        ErrorCase{"record as component", R"({"objects": [{"components": [{"type": "Range"}]}]})",
                  "/objects/0/components/0/type", "'Range' is not a component type"},
        ErrorCase{"transform as component", R"({"objects": [{"components": [{"type": "Transform"}]}]})",
                  "/objects/0/components/0/type", R"(use the object's "transform")"},
        ErrorCase{"component without type", R"({"objects": [{"components": [{"id": 3}]}]})", "/objects/0/components/0",
                  R"(a component needs a "type")"},
        ErrorCase{"unknown member", R"({"objects": [{"name": "A", "colour": "red"}]})", "/objects/0/colour",
                  "an object has no member 'colour'"},
        ErrorCase{"unknown transform member", R"({"objects": [{"transform": {"pos": [0, 0, 0]}}]})",
                  "/objects/0/transform/pos", "a transform has no member 'pos'"},
        ErrorCase{"layer", R"({"objects": [{"layer": 40}]})", "/objects/0/layer", "40 is out of range (0 to 31)"},
        ErrorCase{"rotation", R"({"objects": [{"transform": {"rotation": [0, 0, 0, 1]}}]})",
                  "/objects/0/transform/rotation", "expected an array of 3 numbers"},
        ErrorCase{"disabled component", R"({"objects": [{"components": [{"type": "Marker", "enabled": false}]}]})",
                  "/objects/0/components/0/enabled", "Marker cannot be disabled"},
        ErrorCase{"children", R"({"objects": [{"children": {"name": "x"}}]})", "/objects/0/children",
                  "expected an array of objects"},
        ErrorCase{"object", R"({"objects": [3]})", "/objects/0", "expected an object, got 3"},
        ErrorCase{"scene member", R"({"objects": [], "camera": 1})", "/camera", "a scene file has no member 'camera'"},
        ErrorCase{"malformed JSON", "{\"objects\": [\n  {\"name\": \"A\",, }\n]}", "",
                  "malformed JSON: parse error at line 2, column 16"},
        ErrorCase{"nested too deep", R"({"objects": [)" + std::string(600, '[') + std::string(600, ']') + "]}", "",
                  "malformed JSON: arrays and objects nest deeper than 512 levels"},
        ErrorCase{"number beyond double", R"({"objects": [{"transform": {"position": [1e400, 0, 0]}}]})", "",
                  "malformed JSON: number overflow parsing '1e400'"},
        ErrorCase{"not an object", "[1, 2]", "", R"(expected an object with "objects")"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) {
        // Labels here contain characters such as "$" and "-", so everything but letters and digits
        // is replaced: "unknown $type" becomes unknown__type. Two labels must not end up with the
        // same name, since GoogleTest requires unique ones.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(SerializationTest, EveryErrorOfAFileIsReportedInOrder) {
    // Five mistakes spread over two objects: two bad fields in the first, then a repeated id, an
    // unknown component type and a reference to an id that does not exist.
    const auto source = LoadScene("Many", R"({"objects": [
        {"id": 1, "components": [{"type": "Everything", "fields": {"speed": "fast", "mode": "Ajar"}}]},
        {"id": 1, "components": [{"type": "Rocket"}, {"type": "Spinner", "fields": {"pivot": {"$ref": 77}}}]}
    ]})");
    const auto& errors = source->GetReport().Errors();
    ASSERT_EQ(errors.size(), 5u) << source->GetReport().ToString();
    // Errors found while reading come in the order of the file, so the two fields of the first
    // object precede everything from the second.
    EXPECT_EQ(errors[0].path, "/objects/0/components/0/fields/speed");
    EXPECT_EQ(errors[1].path, "/objects/0/components/0/fields/mode");
    EXPECT_EQ(errors[2].path, "/objects/1/id");
    EXPECT_EQ(errors[3].path, "/objects/1/components/0/type");
    EXPECT_EQ(errors[4].path, "/objects/1/components/1/fields/pivot/$ref"); // resolved last, once all exist
    EXPECT_EQ(errors[0].ToString(), FileName("scenes/Many.scene.json") +
                                        ": /objects/0/components/0/fields/speed: expected a number, got \"fast\"");
    // Five log entries for five errors show that none is logged twice or left out.
    EXPECT_EQ(log.Messages(LogType::Error).size(), 5u);
    // The valid parts are there: both objects and the Spinner.
    ASSERT_NE(Root(1), nullptr);
    // The repeated id does not stop the second object from being made, and the unknown Rocket
    // before it does not keep the Spinner from being added. Only its pivot reference fails.
    EXPECT_NE(Root(1)->GetComponent<Spinner>(), nullptr);
}

TEST_F(SerializationTest, AMissingSceneFileIsAnErrorNotACrash) {
    // No file is written at this path. The asset database is null because this scene never gets as
    // far as asking for an asset.
    auto source = std::make_shared<SceneFileSource>(Dir() / "scenes/Gone.scene.json", nullptr);
    engine.GetSceneManager().AddScene("Gone", source);
    // The load returns true although the file cannot be opened, so the return value does not tell
    // whether the content was read. That has to be taken from the report.
    EXPECT_TRUE(engine.GetSceneManager().LoadSceneNow("Gone"));
    ASSERT_EQ(source->GetReport().Count(), 1u);
    // There is no path part between file and message, since the error concerns the file itself and
    // no place inside it.
    EXPECT_EQ(source->GetReport().Errors()[0].ToString(), FileName("scenes/Gone.scene.json") + ": cannot be opened");
    // The scene is active but has no objects, so the failed load leaves an empty scene behind.
    EXPECT_EQ(engine.GetSceneManager().GetActiveScene().RootCount(), 0u);
}

} // namespace engine::test
