// The build list and loading scenes from it: build order, Awake after the fields, asynchronous loads.

#include "SerializationFixture.h"

#include "platform/serialization/BuildList.h"
#include "platform/serialization/SceneFiles.h"

namespace engine::test {

TEST_F(SerializationTest, BuildListScenesLoadByNameAndIndexWithFieldsSetBeforeAwake) {
    Write("build.json", R"({"scenes": ["Boot", "Arena"]})");
    Write("scenes/Boot.scene.json", R"({"objects": [{"name": "Boot"}]})");
    // Id 2 is the Host object's own Everything, so peer refers back to the component that holds
    // it. The reference can only be set once that component exists.
    Write("scenes/Arena.scene.json", HostScene(R"({"speed": 4, "peer": {"$ref": 2}})"));
    SceneManager& scenes = engine.GetSceneManager();
    EXPECT_EQ(RegisterBuildScenes(scenes, Dir()), 2);
    EXPECT_EQ(scenes.GetBuildIndex("Boot"), 0);
    EXPECT_EQ(scenes.GetBuildIndex("Arena"), 1);
    ASSERT_TRUE(scenes.LoadSceneNow("Boot"));
    EXPECT_EQ(Root(0)->GetName(), "Boot");

    // Index 1 is "Arena", by its place in build.json. The switch happens while the engine runs, so
    // the test keeps it running until the active scene has the new name.
    ASSERT_NE(scenes.LoadSceneAsync(1), nullptr);
    EXPECT_TRUE(engine.RunUntil([&] { return scenes.GetActiveScene().GetName() == "Arena"; }, 5));
    // Host() looks at the first root of whichever scene is active, so it must come after the
    // switch; before it, it would search the Boot object.
    const Everything* e = Host();
    ASSERT_NE(e, nullptr);
    // Awake copies speed into a field that starts at -1. Here -1 would mean Awake never ran and
    // 1.5, the default of speed, that it ran before the fields were set.
    EXPECT_EQ(e->speedSeenInAwake, 4.0f);
    EXPECT_TRUE(e->peerSeenInAwake);
    EXPECT_EQ(GameObject::Find("Boot"), nullptr);
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

struct BuildListCase {
    // Also becomes the end of the test's name, so it must differ from case to case.
    const char* what;
    // The content of build.json; when empty, the file is not written.
    std::string text;
    std::string path;
    std::string message;
};

// GoogleTest prints a parameter through this operator; without it, a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& os, const BuildListCase& c) {
    return os << c.what;
}

class BuildListTest : public SerializationTest, public ::testing::WithParamInterface<BuildListCase> {};

TEST_P(BuildListTest, ReportsTheProblem) {
    // Boot gets a file so that a case naming it reports only its own problem and the count of
    // exactly one error holds.
    Write("scenes/Boot.scene.json", R"({"objects": []})");
    if (!GetParam().text.empty()) Write("build.json", GetParam().text);
    const BuildList list = BuildList::Read(Dir());
    ASSERT_EQ(list.report.Count(), 1u) << list.report.ToString();
    EXPECT_EQ(list.report.Errors()[0].file, FileName("build.json"));
    EXPECT_EQ(list.report.Errors()[0].path, GetParam().path);
    EXPECT_NE(list.report.Errors()[0].message.find(GetParam().message), std::string::npos)
        << list.report.Errors()[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, BuildListTest,
    ::testing::Values(BuildListCase{"missing", "", "", "cannot be opened"},
                      BuildListCase{"malformed", R"({"scenes": [)", "", "malformed JSON"},
                      BuildListCase{"number beyond double", R"({"scenes": [1e400]})", "",
                                    "malformed JSON: number overflow parsing '1e400'"},
                      BuildListCase{"no scenes", R"({})", "", R"(needs "scenes")"},
                      BuildListCase{"not a list", R"({"scenes": "Boot"})", "/scenes", "expected an array"},
                      BuildListCase{"not a name", R"({"scenes": ["Boot", 3]})", "/scenes/1", "expected a scene name"},
                      BuildListCase{"twice", R"({"scenes": ["Boot", "Boot"]})", "/scenes/1", "listed twice"},
                      BuildListCase{"no file", R"({"scenes": ["Boot", "Moon"]})", "/scenes/1",
                                    "scene 'Moon' has no file "},
                      BuildListCase{"unknown member", R"({"scenes": [], "first": "Boot"})", "/first",
                                    "the build list has no member 'first'"}),
    [](const ::testing::TestParamInfo<BuildListCase>& info) {
        std::string name = info.param.what;
        // GoogleTest takes only letters, digits and underscores in these names, so "no file"
        // becomes "no_file".
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(SerializationTest, AListedSceneWithoutAFileKeepsItsBuildIndex) {
    Write("build.json", R"({"scenes": ["Gone", "Boot"]})");
    Write("scenes/Boot.scene.json", R"({"objects": [{"name": "Boot"}]})");
    SceneManager& scenes = engine.GetSceneManager();
    // The count is of listed scenes, not of files found: "Gone" keeps index 0 and "Boot" stays at
    // 1, so an index means the same whether or not the file exists.
    EXPECT_EQ(RegisterBuildScenes(scenes, Dir()), 2);
    EXPECT_EQ(scenes.GetBuildIndex("Boot"), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "scene 'Gone' has no file"));
    ASSERT_TRUE(scenes.LoadSceneNow("Gone")); // an empty scene, with the file's error logged
    EXPECT_TRUE(log.Contains(LogType::Error, "Gone.scene.json: cannot be opened"));
}

} // namespace engine::test
