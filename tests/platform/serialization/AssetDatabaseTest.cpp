// Shared assets: data assets and prefabs are built once and shared; bad asset files are reported by file and path.

#include "SerializationFixture.h"

#include "platform/core/Transform.h"
#include "platform/serialization/SceneWriter.h"

namespace engine::test {

namespace {
// The pickup field names prefab.turret, and kTurret names item.rifle in return, so the two files
// form a cycle: loading either one leads to the other.
const char* kRifle = R"({"type": "ItemAsset", "assetId": "item.rifle",
                         "fields": {"displayName": "Rifle", "price": 250, "pickup": {"$asset": "prefab.turret"}}})";
// A valid data asset of another class than ItemAsset, used where a test asks for the wrong kind.
// The file gives the qualified type name, while error messages show the short one, LevelTable.
const char* kLevels = R"({"type": "Tests.LevelTable", "assetId": "levels", "fields": {"scenes": ["Boot", "Dock"]}})";
// Root Turret (1) with an Everything (2) pointing at its own parts, and a child Barrel (3).
const char* kTurret = R"({"assetId": "prefab.turret", "root": {
    "id": 1, "name": "Turret",
    "components": [{"type": "Everything", "id": 2, "fields": {
        "speed": 7, "anchor": {"$ref": 3}, "peer": {"$ref": 2}, "target": {"$ref": 1}, "item": {"$asset": "item.rifle"},
        "condition": {"$type": "TimerCondition", "owner": {"$ref": 3}}}}],
    "children": [{"id": 3, "name": "Barrel", "transform": {"position": [0, 0, 2]}}]}})";

// The given fields end up under /objects/0/components/0/fields of the scene, which is the start of
// the error paths expected below.
std::string SceneUsing(const std::string& fields) {
    return HostScene(fields);
}
} // namespace

// Every test starts with the same three good files on disk and an instance count of zero. A test
// that needs further files writes them itself before it first asks the database for them.
class AssetDatabaseTest : public SerializationTest {
protected:
    void SetUp() override {
        // The counter is static and outlives a single test, so without this reset the checks for
        // exactly one instance would also count those built by earlier tests in the same process.
        ItemAsset::made = 0;
        Write("data/items/rifle.asset.json", kRifle);
        Write("data/levels.asset.json", kLevels);
        Write("prefabs/turret.prefab.json", kTurret);
    }
};

TEST_F(AssetDatabaseTest, ScenesReferringToTheSameAssetShareOneInstance) {
    // Scene A asks for the rifle alone. The turret is still pulled in, because the rifle's own
    // pickup field refers to it.
    const auto a = LoadScene("A", SceneUsing(R"({"item": {"$asset": "item.rifle"}})"));
    ASSERT_TRUE(a->GetReport().Ok()) << a->GetReport().ToString();
    // The pointer is kept from scene A, because after the next load Host() gives the component of
    // scene B.
    ItemAsset* first = Host()->item.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->displayName, "Rifle");
    EXPECT_EQ(first->GetAssetId(), "item.rifle");

    // Scene B reaches the turret directly as well as through the rifle, so that both routes can be
    // compared.
    const auto b =
        LoadScene("B", SceneUsing(R"({"item": {"$asset": "item.rifle"}, "prefab": {"$asset": "prefab.turret"}})"));
    ASSERT_TRUE(b->GetReport().Ok()) << b->GetReport().ToString();
    EXPECT_EQ(Host()->item.Get(), first);
    // A request from code has to end at the same instance as a request from a scene file.
    EXPECT_EQ(Assets()->Load<ItemAsset>("item.rifle").Get(), first);
    EXPECT_EQ(ItemAsset::made, 1); // built once, never copied
    // The asset's own prefab reference and the scene's are the same template.
    EXPECT_EQ(first->pickup.Get(), Host()->prefab.Get());
    // A third route to the template, by id from code, gives the same object as the two references.
    EXPECT_EQ(Assets()->LoadPrefab("prefab.turret"), first->pickup.Get());
}

TEST_F(AssetDatabaseTest, AHandleToAPrefabIsItsTemplateRootAndIsWrittenAsAnAsset) {
    // One prefab id is given to two handles of different classes: target takes the template's root
    // object, and anchor takes the Transform of that root.
    const auto source = LoadScene("Spawner", SceneUsing(R"({"target": {"$asset": "prefab.turret"},
                                                           "anchor": {"$asset": "prefab.turret"}})"));
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    GameObject* tpl = Assets()->LoadPrefab("prefab.turret");
    EXPECT_EQ(Host()->target.Get(), tpl);
    EXPECT_EQ(Host()->anchor.Get(), &tpl->GetTransform());
    // The scene is written back from the live objects, with the source supplying the file and the
    // ids it was loaded with.
    const WriteResult out =
        SceneWriter(Assets().get())
            .WriteScene(engine.GetSceneManager().GetActiveScene(), source->GetFile(), &source->GetIds());
    ASSERT_TRUE(out.report.Ok()) << out.report.ToString();
    const Json& fields = out.json["objects"][0]["components"][0]["fields"];
    // The template is not an object of this scene, so a $ref could not name it. Both handles have
    // to come back in the $asset form, even though anchor points at a Transform and not at the
    // root object itself.
    EXPECT_EQ(fields["target"], Json::parse(R"({"$asset": "prefab.turret"})"));
    EXPECT_EQ(fields["anchor"], Json::parse(R"({"$asset": "prefab.turret"})"));
}

TEST_F(AssetDatabaseTest, APrefabInstantiatedTwiceGivesTwoIndependentCopies) {
    GameObject* tpl = Assets()->LoadPrefab("prefab.turret");
    ASSERT_NE(tpl, nullptr);
    EXPECT_TRUE(tpl->IsTemplate());
    // References inside a prefab that cannot be resolved would show up in the report of the
    // prefab's file, so this check comes before the single handles are looked at.
    EXPECT_TRUE(Assets()->ReportOf(FileName("prefabs/turret.prefab.json")).Ok());
    const Everything* te = tpl->GetComponent<Everything>();
    EXPECT_EQ(te->speedSeenInAwake, -1.0f); // templates never wake
    // In kTurret the anchor is {"$ref": 3}, and 3 is the id of Barrel, the first child. Inside the
    // template the reference therefore leads to the template's own child.
    EXPECT_EQ(te->anchor.Get(), tpl->GetTransform().GetChild(0));

    GameObject* one = GameObject::Instantiate(*tpl);
    // The second copy is placed at x = 10, away from the template's own position, so that the
    // position check at the end can tell whether the children moved along.
    GameObject* two = GameObject::Instantiate(*tpl, Vector3{10, 0, 0}, Quaternion::Identity());
    ASSERT_NE(one, two);
    // Each copy needs its references moved over to its own parts: anchor to its Barrel, peer to
    // its Everything, target to its root. A handle that still led to the template would be
    // non-null and look valid, so the checks compare exact pointers.
    for (GameObject* copy : {one, two}) {
        const Everything* e = copy->GetComponent<Everything>();
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(copy->IsTemplate());
        EXPECT_EQ(e->speedSeenInAwake, 7.0f); // fields were set before Awake
        EXPECT_EQ(e->anchor.Get(), copy->GetTransform().GetChild(0));
        EXPECT_EQ(e->peer.Get(), e);
        EXPECT_EQ(e->target.Get(), copy);
        // The condition is a nested object and not a component, yet the handle inside it must be
        // moved over too. The cast is valid because kTurret gives the $type TimerCondition.
        EXPECT_EQ(static_cast<const TimerCondition&>(*e->condition).owner.Get(),
                  &copy->GetTransform().GetChild(0)->GetGameObject());
        EXPECT_EQ(e->item.Get(), te->item.Get()); // the shared asset is not copied
    }
    // A condition belongs to one component, so the copies must not share it, in contrast to the
    // item asset above.
    EXPECT_NE(one->GetComponent<Everything>()->condition.get(), two->GetComponent<Everything>()->condition.get());
    // Barrel sits at (0, 0, 2) under its root, so with the root at (10, 0, 0) its world x is 10 +
    // 0 = 10.
    EXPECT_NEAR(two->GetTransform().GetChild(0)->GetPosition().x, 10.0f, 1e-5f);
    // Loading the prefab built the rifle once, and the two copies only took over the reference to
    // it.
    EXPECT_EQ(ItemAsset::made, 1);
}

TEST_F(AssetDatabaseTest, AssetsThatReferToEachOtherLoad) {
    // Asset a points to b and b points back to a, so resolving a's field asks for a again before
    // its own load has finished.
    Write("data/a.asset.json", R"({"type": "ItemAsset", "assetId": "a", "fields": {"upgrade": {"$asset": "b"}}})");
    Write("data/b.asset.json", R"({"type": "ItemAsset", "assetId": "b", "fields": {"upgrade": {"$asset": "a"}}})");
    const auto a = Assets()->Load<ItemAsset>("a");
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->upgrade);
    // Following a to b and on to a must end at the very same instance. If b's request started a
    // second load of a instead, the two would go on loading each other without end.
    EXPECT_EQ(a->upgrade->upgrade.Get(), a.Get());
    EXPECT_TRUE(Assets()->ReportOf(FileName("data/a.asset.json")).Ok());
}

TEST_F(AssetDatabaseTest, AskingForTheWrongKindOfAssetIsAnErrorAtTheAskingPath) {
    // Three mismatches in one scene: a data asset of another class for item, a data asset where a
    // prefab is wanted, and a data asset for a plain object handle.
    const auto source =
        LoadScene("Wrong", SceneUsing(R"({"item": {"$asset": "levels"}, "prefab": {"$asset": "item.rifle"},
                                                         "target": {"$asset": "levels"}})"));
    const auto& errors = source->GetReport().Errors();
    // This is an ASSERT because the lines below index into the list, which would be out of bounds
    // with fewer errors.
    ASSERT_EQ(errors.size(), 3u) << source->GetReport().ToString();
    EXPECT_EQ(errors[0].path, "/objects/0/components/0/fields/item/$asset");
    EXPECT_EQ(errors[0].message, "asset 'levels' is of type LevelTable, expected ItemAsset");
    EXPECT_EQ(errors[1].path, "/objects/0/components/0/fields/prefab/$asset");
    EXPECT_EQ(errors[1].message, "asset 'item.rifle' is of type ItemAsset, expected GameObject");
    EXPECT_EQ(errors[2].path, "/objects/0/components/0/fields/target/$asset");
    // The mismatched asset exists and loads, but the handle stays empty and never holds an object
    // of the wrong class.
    EXPECT_FALSE(Host()->item);
    // From code: logged, and an empty ref.
    EXPECT_FALSE(Assets()->Load<ItemAsset>("levels"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Asset 'levels' is of type LevelTable, expected ItemAsset"));
    // An unknown id is a different failure from a wrong type. With no file or path behind the
    // request, the message says that code asked for it.
    EXPECT_FALSE(Assets()->Load<ItemAsset>("missing"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Asset 'missing' (asked for by code) is unknown"));
}

TEST_F(AssetDatabaseTest, ABrokenAssetIsReportedInItsFileAndWhereItIsAskedFor) {
    // Rocket is not a registered type, so the file is well formed and has an id, but nothing can
    // be built from it.
    Write("data/broken.asset.json", R"({"type": "Rocket", "assetId": "broken"})");
    const auto source = LoadScene("Asks", SceneUsing(R"({"item": {"$asset": "broken"}})"));
    // The scene gets a single error that points to the asset's file. The cause itself is found in
    // that file's own report, checked next.
    ASSERT_EQ(source->GetReport().Count(), 1u);
    EXPECT_EQ(source->GetReport().Errors()[0].message,
              "asset 'broken' could not be loaded (see " + FileName("data/broken.asset.json") + ")");
    const LoadReport& own = Assets()->ReportOf(FileName("data/broken.asset.json"));
    ASSERT_EQ(own.Count(), 1u);
    // The text form joins file, path and message, here with the path /type because the value of
    // that member is at fault.
    EXPECT_EQ(own.Errors()[0].ToString(), FileName("data/broken.asset.json") + ": /type: unknown type 'Rocket'");
    // Asking again does not build (or report) it again.
    EXPECT_FALSE(Assets()->Load<ItemAsset>("broken"));
    // The count is still 1 after the second request, so the failure is remembered along with the
    // id.
    EXPECT_EQ(Assets()->ReportOf(FileName("data/broken.asset.json")).Count(), 1u);
}

TEST_F(AssetDatabaseTest, ATemplateGoneWithItsEngineIsBuiltAgain) {
    GameObject* first = nullptr;
    {
        // The template built inside this block goes away with the inner engine at the closing
        // brace, while the database lives on and has to cope with a cached template that no longer
        // exists.
        Engine other{EngineConfig{true, 1.0f / 60.0f, 2}};
        first = Assets()->LoadPrefab("prefab.turret");
        ASSERT_NE(first, nullptr);
    }
    // The old pointer is not compared with the new one: its object is gone, and a new object could
    // be given the same address.
    GameObject* again = Assets()->LoadPrefab("prefab.turret");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsTemplate());
    // Reading a component and a child shows that the new template is complete and that its inner
    // references were resolved afresh.
    EXPECT_EQ(again->GetComponent<Everything>()->anchor.Get(), again->GetTransform().GetChild(0));
    // The same file and the same id are built a second time, which must not be reported as an
    // error such as a duplicate id.
    EXPECT_TRUE(Assets()->ReportOf(FileName("prefabs/turret.prefab.json")).Ok());
}

// One bad asset file and the single error it must give. The path is compared in full, the message
// only in part.
struct AssetFileCase {
    // More than a label: it becomes the test's name, and a case whose label contains "prefab" is
    // written as a prefab file.
    const char* what;
    std::string text;
    std::string path;
    std::string message;
};

// GoogleTest prints a parameter with this operator when a test fails. Without it the output would
// be the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const AssetFileCase& c) {
    return os << c.what;
}

// Built on the plain fixture and not on AssetDatabaseTest, so the test body writes the good files
// it needs itself.
class AssetFileErrorTest : public SerializationTest, public ::testing::WithParamInterface<AssetFileCase> {};

TEST_P(AssetFileErrorTest, IsReportedForTheAssetsFile) {
    const AssetFileCase& c = GetParam();
    // The rifle has to exist for the duplicate id case, which uses item.rifle a second time. The
    // turret is there because the rifle refers to it.
    Write("data/items/rifle.asset.json", kRifle);
    Write("prefabs/turret.prefab.json", kTurret);
    // Sorted after the other files: of two files with one id, the later one has the error.
    const bool prefab = std::string(c.what).find("prefab") != std::string::npos;
    // The file's ending decides how it is read. {"assetId": "p"} in a .prefab.json is checked for
    // a "root", while the like text in a .asset.json is checked for a "type".
    const std::string relative = prefab ? "zz/case.prefab.json" : "zz/case.asset.json";
    Write(relative, c.text);
    // The file is loaded by its name and not by id, since several cases have a missing, empty or
    // duplicate id and could not be asked for that way.
    Assets()->LoadFile(FileName(relative));
    const LoadReport& report = Assets()->ReportOf(FileName(relative));
    ASSERT_EQ(report.Count(), 1u) << report.ToString();
    EXPECT_EQ(report.Errors()[0].file, FileName(relative));
    EXPECT_EQ(report.Errors()[0].path, c.path);
    // Only a part is searched for, because some messages go on with text that depends on the run,
    // such as the file name after "is already used by".
    EXPECT_NE(report.Errors()[0].message.find(c.message), std::string::npos) << report.Errors()[0].message;
    EXPECT_TRUE(log.Contains(LogType::Error, report.Errors()[0].ToString()));
}

// An empty path means the error concerns the file as a whole, either because the text could not be
// parsed or because a required member is absent. The value 1e400 is correct JSON syntax but
// exceeds the largest double, about 1.8e308, so it fails during parsing and no path to the member
// is given.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, AssetFileErrorTest,
    ::testing::Values(
        AssetFileCase{"malformed", R"({"type": "ItemAsset" "assetId": "x"})", "",
                      "malformed JSON: parse error at line 1"},
        AssetFileCase{"number beyond double", R"({"type": "ItemAsset", "assetId": "x", "weight": 1e400})", "",
                      "malformed JSON: number overflow parsing '1e400'"},
        AssetFileCase{"no asset id", R"({"type": "ItemAsset"})", "", R"(has no "assetId")"},
        AssetFileCase{"empty asset id", R"({"type": "ItemAsset", "assetId": ""})", "/assetId", "non-empty string"},
        AssetFileCase{"duplicate asset id", R"({"type": "ItemAsset", "assetId": "item.rifle"})", "/assetId",
                      "asset id 'item.rifle' is already used by "},
        AssetFileCase{"no type", R"({"assetId": "x"})", "", R"(a data asset needs a "type")"},
        AssetFileCase{"unknown type", R"({"type": "Rocket", "assetId": "x"})", "/type", "unknown type 'Rocket'"},
        AssetFileCase{"component type", R"({"type": "Spinner", "assetId": "x"})", "/type",
                      "'Spinner' is not a data asset type"},
        AssetFileCase{"record type", R"({"type": "Range", "assetId": "x"})", "/type",
                      "'Range' is not a data asset type"},
        AssetFileCase{"unknown field", R"({"type": "ItemAsset", "assetId": "x", "fields": {"cost": 1}})",
                      "/fields/cost", "ItemAsset has no field 'cost'"},
        AssetFileCase{"wrong value", R"({"type": "ItemAsset", "assetId": "x", "fields": {"price": "cheap"}})",
                      "/fields/price", "expected an integer"},
        AssetFileCase{"unknown member", R"({"type": "ItemAsset", "assetId": "x", "field": {}})", "/field",
                      "a data asset has no member 'field'"},
        AssetFileCase{"unknown asset",
                      R"({"type": "ItemAsset", "assetId": "x", "fields": {"upgrade": {"$asset": "y"}}})",
                      "/fields/upgrade/$asset", "unknown asset id 'y'"},
        AssetFileCase{"prefab without root", R"({"assetId": "p"})", "", R"(a prefab needs a "root")"},
        AssetFileCase{"prefab number beyond double", R"({"assetId": "p", "root": {"layer": -1e400}})", "",
                      "malformed JSON: number overflow parsing '-1e400'"},
        AssetFileCase{"prefab dangling", R"({"assetId": "p", "root": {"id": 1, "components": [
                          {"type": "Spinner", "fields": {"pivot": {"$ref": 2}}}]}})",
                      "/root/components/0/fields/pivot/$ref", "dangling reference"},
        AssetFileCase{"prefab duplicate id", R"({"assetId": "p", "root": {"id": 1, "children": [{"id": 1}]}})",
                      "/root/children/0/id", "duplicate id 1 (first used at /root/id)"}),
    [](const ::testing::TestParamInfo<AssetFileCase>& info) {
        // GoogleTest allows no spaces in test names, so "no asset id" becomes no_asset_id. A label
        // with any other special character would need a wider replacement, and labels must stay
        // unique.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

} // namespace engine::test
