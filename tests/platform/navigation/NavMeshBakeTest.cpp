// Baking: each source's mesh built from its scene and written to the file it names under the assets folder, read
// back by a source in a later run; a bake that cannot build or write says so and leaves no half-written file.

#include "NavTestSupport.h"

#include "platform/navigation/NavMeshBake.h"
#include "platform/navigation/NavMeshQuery.h"
#include "platform/navigation/NavMeshSource.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine::test {

namespace {
// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// vector, which then fails the comparison with a mesh blob.
std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Adds a source to an inactive object, so that the file name and geometry are in place before
// activation wakes it. Otherwise Awake would see empty fields. The assets folder and build mode
// must be set before this call, since the source has its data as soon as it returns.
NavMeshSource* AddSource(const char* name, const std::string& bakedFile, const NavMeshGeometry& geometry) {
    GameObject* level = GameObject::Create(name);
    level->SetActive(false);
    auto* source = level->AddComponent<NavMeshSource>();
    source->bakedFile = bakedFile;
    source->geometry = geometry;
    level->SetActive(true); // Awake
    return source;
}
} // namespace

TEST_F(NavTest, ABakeWritesEachSourcesMeshWhereALaterRunLoadsIt) {
    const TempFolder assets("tess_nav_bake");
    const std::filesystem::path file = assets.Write("navigation/level.navmesh", "an older, stale bake");
    NavMeshBake::SetAssetsFolder(assets.Path());
    NavMeshBake::SetBuildFromScene(true);
    const NavMeshSource* baking = AddSource("Level", "navigation/level.navmesh", WallWithGap());
    AddSource("Unbaked", "", Floor()); // builds at every load: nothing to write
    ASSERT_TRUE(baking->GetData()) << "the stale file is not read while baking";

    const auto baked = NavMeshBake::BakeSources();
    ASSERT_TRUE(baked);
    ASSERT_EQ(baked->size(), 1u);
    EXPECT_EQ((*baked)[0].file, assets.Path() / "navigation/level.navmesh");
    EXPECT_EQ((*baked)[0].polygons, baking->GetData()->PolygonCount());
    // Comparing every byte also shows that nothing of the older text is left over.
    EXPECT_EQ(Bytes(file), baking->GetData()->ToBlob()) << "the old file is replaced whole";
    EXPECT_FALSE(std::filesystem::exists(assets.Path() / "navigation/level.navmesh.tmp"));

    // A run that loads: the relative name is found under the assets folder, and the mesh routes round the wall.
    NavMeshBake::SetBuildFromScene(false);
    // This source has no geometry of its own, so its mesh can only have come from the baked file.
    const NavMeshSource* loading = AddSource("Loaded", "navigation/level.navmesh", {});
    ASSERT_TRUE(loading->GetData());
    EXPECT_EQ(loading->GetData()->ToBlob(), baking->GetData()->ToBlob());
    const NavMeshPath path = NavMeshQuery(loading->GetData()).CalculatePath({5, 0, 5}, {5, 0, 15});
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_GT(path.corners.size(), 2u) << "through the gap, not through the wall";
    EXPECT_TRUE(log.Messages(LogType::Error).empty());

    // An absolute name is returned as it is, without the assets folder in front. Nothing is
    // opened, so the path need not exist.
    EXPECT_EQ(NavMeshBake::Resolve("/abs/level.navmesh"), std::filesystem::path("/abs/level.navmesh"));
}

TEST_F(NavTest, ABakeThatCannotBuildOrWriteFailsNamingWhatAndWritesNothing) {
    const TempFolder assets("tess_nav_bake");
    assets.Write("blocked", "a file where the bake wants a folder");
    NavMeshBake::SetAssetsFolder(assets.Path());
    NavMeshBake::SetBuildFromScene(true);
    // An empty list still counts as success. Failure is the empty optional, which the cases below
    // expect.
    const auto nothing = NavMeshBake::BakeSources();
    ASSERT_TRUE(nothing);
    EXPECT_TRUE(nothing->empty()) << "no source names a file: nothing to do";

    struct Case {
        const char* object;
        const char* bakedFile;
        NavMeshGeometry geometry;
        const char* message;
    };
    // The first case has good geometry, but a plain file stands where its folder would go. The
    // second has a usable path but no geometry to build from. The messages are fragments, looked
    // for inside the last logged error.
    const Case cases[] = {
        {"Blocked", "blocked/level.navmesh", Floor(), "blocked/level.navmesh: the folder for the baked"},
        {"Empty", "navigation/empty.navmesh", {}, "NavMeshSource on 'Empty'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        // Drops the previous case's errors, so that the message found below belongs to this one.
        log.Clear();
        NavMeshSource* source = AddSource(c.object, c.bakedFile, c.geometry);
        EXPECT_FALSE(NavMeshBake::BakeSources());
        const auto errors = log.Messages(LogType::Error);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.back().find(c.message), std::string::npos) << errors.back();
        EXPECT_FALSE(std::filesystem::exists(NavMeshBake::Resolve(c.bakedFile)));
        // A source left in place would be baked again in the next pass, and the blocked one would
        // make that bake fail for the wrong reason.
        Object::Destroy(&source->GetGameObject());
        engine.RunFrames(1);
    }
}

} // namespace engine::test
