// Reading glTF models: what a good file becomes in the engine's frame, and the error each kind of bad file gives.

#include "GltfFixture.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/model/ModelReader.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/mesh/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include <algorithm>
#include <functional>

namespace engine::test {
namespace {

// Compares each component separately, so a failure shows which axis is off, with `what` naming the
// value.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Tests pass the text and the binary container under one and the same name, so the reader has to
// tell them apart by their content. The name shows up in mesh names and at the start of errors.
ModelReadResult Read(const std::string& bytes, const std::string& name = "test.gltf") {
    return ModelReader::ReadBytes(GltfFixture::Bytes(bytes), name);
}

TEST(ModelReaderTest, GoodFileBecomesNodesMeshesSkinsAndClipsInTheEnginesFrame) {
    const GltfFixture f;
    // Both containers hold the same model and must meet the same expectations.
    for (const std::string& bytes : {f.Text(), f.Glb()}) {
        const ModelReadResult r = Read(bytes);
        // Stops here on failure, since the model is dereferenced next.
        ASSERT_TRUE(r.Ok()) << r.ErrorText();
        const Model& m = *r.model;

        ASSERT_EQ(m.nodes.size(), 3u);
        EXPECT_EQ(m.roots, std::vector<int>{0});
        EXPECT_EQ(m.PathOf(1), "Root/Bone");
        ExpectNear(m.nodes[0].position, {-1, 0, 0}, "the file's +X is our -X");

        ASSERT_EQ(m.meshes.size(), 1u);
        const Mesh& mesh = *m.meshes[0].mesh;
        EXPECT_EQ(mesh.name, "test.gltf#Body");
        ASSERT_EQ(mesh.GetSubMeshCount(), 2);
        EXPECT_EQ(m.meshes[0].materials, (std::vector<int>{0, 1}));
        // The primitives share three vertices in the file, but each brings its own copy into the
        // mesh, which makes six.
        ASSERT_EQ(mesh.GetVertexCount(), 6);
        ExpectNear(mesh.GetVertices()[1], {-1, 0, 0}, "vertex 1");
        // The file's 2, 1, 0 is shifted by the three vertices of the first primitive to 5, 4, 3.
        // Mirroring x turns faces inside out, so the last two are swapped, giving 5, 3, 4.
        EXPECT_EQ(mesh.GetTriangles(1), (std::vector<int>{5, 3, 4}));
        // Front faces: the triangle's normal from its winding is the vertex normals' side.
        const auto& t0 = mesh.GetTriangles(0);
        const auto& v = mesh.GetVertices();
        // With the winding reversed to 0, 2, 1 the edges are (0, 1, 0) and (-1, 0, 0), and their
        // cross product is (0, 0, 1). Had the winding been left alone, the face would point to -Z,
        // against its normals.
        const Vector3 face = Vector3::Cross(v[t0[1]] - v[t0[0]], v[t0[2]] - v[t0[0]]).Normalized();
        ExpectNear(face, mesh.GetNormals()[t0[0]], "winding");
        // The file has 0 for this vertex, so the vertical coordinate is flipped as 1 - 0.
        EXPECT_FLOAT_EQ(mesh.GetUVs()[0].y, 1.0f) << "texture coordinates start at the image's bottom";
        ExpectNear(mesh.GetNormals()[0], {0, 0, 1}, "normal");

        EXPECT_EQ(m.materials[0]->GetColor(), Color::Red());
        // The file's "BLEND" mode selects this, not the alpha of 0.5 alone.
        EXPECT_EQ(m.materials[1]->GetRenderMode(), MaterialRenderMode::Transparent);

        ASSERT_EQ(m.skins.size(), 1u);
        EXPECT_EQ(m.skins[0].joints, (std::vector<int>{0, 1}));
        // The fixture's skin names no skeleton, so the reader has to supply node 0, which is both
        // a joint and the parent of the other joint.
        EXPECT_EQ(m.skins[0].skeleton, 0);
        ASSERT_EQ(mesh.GetBindposes().size(), 2u);
        // The file's inverse translation is (-1, -1, 0); only x changes sign, as it does for
        // positions.
        ExpectNear(mesh.GetBindposes()[1].GetPosition(), {1, -1, 0}, "bind pose of the bone");
        const BoneWeight& shared = mesh.GetBoneWeights()[2];
        EXPECT_EQ(shared.boneIndex[1], 1);
        EXPECT_FLOAT_EQ(shared.weight[0], 0.5f);

        const auto clip = m.FindClip("Wave");
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->loop);
        // The longest channel decides: the rotation ends at 1 s, the translation at 0.5 s.
        EXPECT_FLOAT_EQ(clip->length, 1.0f);
        const int track = clip->FindTrack("Root/Bone");
        // Must stop on a negative index, because the cast below would turn it into a huge one.
        ASSERT_GE(track, 0);
        // Both channels target the same node, so one track holds rotation and position together.
        const BoneTrack& t = clip->tracks[static_cast<std::size_t>(track)];
        // Linear: half way is 45 degrees, about our -Z (the mirror turns the file's rotations the other way).
        const Quaternion half = t.Sample(0.5f, {}).rotation;
        EXPECT_NEAR(Quaternion::Angle(half, Quaternion::Euler(0, 0, -45)), 0.0f, 0.1f);
        // Step: each key holds until the next.
        ExpectNear(t.Sample(0.45f, {}).position, {0, 1, 0}, "first step");
        // The two samples straddle the key at 0.5. Blending instead of stepping would have given a
        // height of 1.9 at 0.45.
        ExpectNear(t.Sample(0.55f, {}).position, {0, 2, 0}, "second step");
    }
}

// Builds the objects under a holder left at its default place, so the positions compared are the
// model's own. At rest each joint's pose undoes its bind pose: for the bone, (0, 1, 0) goes to (1,
// 0, 0) and back to (0, 1, 0), so the half-and-half vertex must not move.
TEST(ModelReaderTest, InstantiateBuildsTheHierarchyWithASkinnedRendererOnTheJoints) {
    Engine engine;
    const ModelReadResult r = Read(GltfFixture().Text());
    ASSERT_TRUE(r.Ok()) << r.ErrorText();
    GameObject* holder = GameObject::Create("Holder");
    const std::vector<GameObject*> roots = r.model->Instantiate(holder->GetTransform());
    ASSERT_EQ(roots.size(), 1u);
    Transform* bone = holder->GetTransform().Find("Root/Bone");
    ASSERT_NE(bone, nullptr);
    // The root's (-1, 0, 0) plus the bone's (0, 1, 0).
    ExpectNear(bone->GetPosition(), {-1, 1, 0}, "bone");
    const auto* skinned =
        holder->GetTransform().Find("Root/Skinned")->GetGameObject().GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr);
    ASSERT_EQ(skinned->bones.size(), 2u);
    // Joint order has to survive, because the vertex weights refer to bones by position in this
    // list. It must also be the very transform found by path.
    EXPECT_EQ(skinned->bones[1].Get(), bone);
    EXPECT_EQ(skinned->rootBone.Get(), &roots[0]->GetTransform());
    ASSERT_EQ(skinned->sharedMaterials.size(), 2u);
    EXPECT_EQ(skinned->sharedMaterials[0], r.model->materials[0]);
    // In the bind pose the skin is where the file put it.
    ExpectNear(skinned->GetSkinnedVertices()[2], {0, 1, 0}, "shared vertex at rest");
}

TEST(ModelReaderTest, EachBadFileGivesItsErrorNamingTheFile) {
    using Edit = std::function<void(GltfFixture&)>;
    // One edit to a sound fixture, with the part of the message it must produce. The edit runs
    // before either container is written, so both get the damage.
    struct Case {
        const char* what;
        Edit edit;
        const char* error;
    };
    // Several edits rely on the fixture's accessor numbers. Writing 9 at the start of accessor 5
    // changes the low byte of its first 16-bit index; accessor 10 holds floats, so it cannot serve
    // as indices. A count of 1000 positions would need 12000 bytes from a view of 36. Zeroing four
    // bytes after the first step time sets the second key to 0 as well, so the times no longer
    // rise.
    const Case cases[] = {
        {"accessor index out of range",
         [](GltfFixture& f) { f.doc["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 99; },
         "accessor index 99 is out of range"},
        {"vertex index out of range", [](GltfFixture& f) { f.bin[f.OffsetOf(5)] = 9; },
         "index 9 at 0 is out of range (3 vertices)"},
        {"indices that are floats", [](GltfFixture& f) { f.doc["meshes"][0]["primitives"][0]["indices"] = 10; },
         "must hold unsigned integers"},
        {"buffer view out of range", [](GltfFixture& f) { f.doc["accessors"][0]["bufferView"] = 40; },
         "bufferView index 40 is out of range"},
        {"data past the end of the buffer view", [](GltfFixture& f) { f.doc["accessors"][0]["count"] = 1000; },
         "run past the end of bufferView[0]"},
        {"missing buffer", [](GltfFixture& f) { f.doc["bufferViews"][0]["buffer"] = 3; },
         "buffer index 3 is out of range"},
        {"sparse accessor",
         [](GltfFixture& f) {
             // Count, indices and values are all present, so the refusal is about the feature and
             // not about an absent member.
             f.doc["accessors"][1]["sparse"] = {{"count", 1},
                                                {"indices", {{"bufferView", 0}, {"componentType", 5123}}},
                                                {"values", {{"bufferView", 0}}}};
         },
         "unsupported feature: sparse accessors"},
        {"triangle strips", [](GltfFixture& f) { f.doc["meshes"][0]["primitives"][1]["mode"] = 5; },
         "unsupported feature: primitive mode 5"},
        {"morph targets",
         [](GltfFixture& f) {
             f.doc["meshes"][0]["primitives"][0]["targets"] = {{{"POSITION", 0}}};
         },
         "unsupported feature: morph targets"},
        {"cubic spline animation",
         [](GltfFixture& f) { f.doc["animations"][0]["samplers"][0]["interpolation"] = "CUBICSPLINE"; },
         "unsupported feature: CUBICSPLINE interpolation"},
        {"required extension", [](GltfFixture& f) { f.doc["extensionsRequired"] = {"KHR_draco_mesh_compression"}; },
         "unsupported feature: required extension 'KHR_draco_mesh_compression'"},
        {"joint out of range",
         [](GltfFixture& f) {
             // Joint 0 stays valid, so the message has to single out the second entry. The next
             // case keeps only joint 0, while the vertices still name joint 1.
             f.doc["skins"][0]["joints"] = {0, 7};
         },
         "joint node index 7 is out of range"},
        {"vertex names a joint the skin lacks", [](GltfFixture& f) { f.doc["skins"][0]["joints"] = {0}; },
         "index out of range"},
        {"node cycle", [](GltfFixture& f) { f.doc["nodes"][1]["children"] = {0}; }, "cycle"},
        {"animation target out of range",
         [](GltfFixture& f) { f.doc["animations"][0]["channels"][0]["target"]["node"] = 12; },
         "target node index 12 is out of range"},
        {"key times that do not rise", [](GltfFixture& f) { std::fill_n(f.bin.begin() + f.OffsetOf(10) + 4, 4, '\0'); },
         "key times must rise from 0 or more; key 1 is 0"},
        {"key times of the wrong type",
         [](GltfFixture& f) {
             // The output accessor holds three-component positions, whereas key times must be
             // single numbers.
             f.doc["animations"][0]["samplers"][1]["input"] = f.doc["animations"][0]["samplers"][1]["output"];
         },
         "wrong element type"},
        {"material out of range", [](GltfFixture& f) { f.doc["meshes"][0]["primitives"][0]["material"] = 5; },
         "material index 5 is out of range"},
    };
    for (const Case& c : cases) {
        // A fresh fixture per case keeps one edit from leaking into the next.
        GltfFixture f;
        c.edit(f);
        for (const std::string& bytes : {f.Text(), f.Glb()}) {
            const ModelReadResult r = Read(bytes, "bad.glb");
            ASSERT_FALSE(r.Ok()) << c.what;
            // Guards the errors[0] access below.
            ASSERT_FALSE(r.errors.empty()) << c.what;
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. The expected detail, in contrast, may be anywhere in the full text.
            EXPECT_EQ(r.errors[0].rfind("bad.glb: ", 0), 0u) << c.what << ": " << r.errors[0];
            EXPECT_NE(r.ErrorText().find(c.error), std::string::npos) << c.what << ": " << r.ErrorText();
        }
    }
}

TEST(ModelReaderTest, BrokenContainersAndExternalFilesAreErrorsNotCrashes) {
    const GltfFixture f;
    const std::string glb = f.Glb();
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    // Parsing the finished text keeps the correct byteLength; only the place of the data changes.
    nlohmann::json external = nlohmann::json::parse(f.Text());
    external["buffers"][0]["uri"] = "body.bin";
    // Half a file contradicts the length in its header, and 12 bytes are a header with no chunk
    // after it. The last row has no folder to look in, so the error must name the file it would
    // need.
    const Case cases[] = {
        {"empty", "", "bad.glb: "},
        {"not JSON", "{\"asset\": ", "bad.glb: gltf: "},
        {"truncated binary", glb.substr(0, glb.size() / 2), "bad.glb: glb: "},
        {"binary header only", glb.substr(0, 12), "bad.glb: glb: "},
        {"no version", "{}", "bad.glb: gltf: "},
        {"external buffer from bytes", external.dump(), "body.bin"},
    };
    for (const Case& c : cases) {
        const ModelReadResult r = Read(c.bytes, "bad.glb");
        EXPECT_FALSE(r.Ok()) << c.what;
        EXPECT_NE(r.ErrorText().find(c.error), std::string::npos) << c.what << ": " << r.ErrorText();
    }

    // From a folder, an external buffer is read; a missing one names the file.
    TempFolder folder("model_reader");
    std::string bin = f.bin;
    const auto path = folder.Write("model.gltf", external.dump());
    // Runs before body.bin is written, so it must fail; the same path succeeds once the buffer is
    // beside it. Swapping these steps would lose the failing case.
    EXPECT_NE(ModelReader::ReadFile(path.string()).ErrorText().find("body.bin"), std::string::npos);
    folder.Write("body.bin", bin);
    const ModelReadResult read = ModelReader::ReadFile(path.string());
    EXPECT_TRUE(read.Ok()) << read.ErrorText();
    EXPECT_NE(
        ModelReader::ReadFile((folder.Path() / "none.glb").string()).ErrorText().find("none.glb: file: cannot be read"),
        std::string::npos);
}

TEST(ModelReaderTest, DamagedBytesGiveErrorsOrAModelNeverACrash) {
    // Seeded damage to both containers: single bytes overwritten anywhere, and the buffer cut short.
    const GltfFixture f;
    // A fixed seed repeats the same damage on each run, so a failure can be reproduced.
    std::uint32_t seed = 12345;
    // Unsigned arithmetic wraps at 32 bits by definition. The first draw is 87628868, which leaves
    // 0 when divided by 4, so the first round overwrites one byte.
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (const std::string& original : {f.Text(), f.Glb()}) {
        for (int i = 0; i < 400; ++i) {
            std::string bytes = original;
            const int flips = 1 + static_cast<int>(next() % 4);
            for (int k = 0; k < flips; ++k)
                bytes[next() % bytes.size()] = static_cast<char>(next() & 0xFF);
            // One round in ten also loses at least one byte from the end, and may lose everything.
            if (i % 10 == 0) bytes.resize(next() % bytes.size());
            const ModelReadResult r = Read(bytes, "damaged.glb");
            // Damage inside a name or a coordinate can still leave a readable model, so success is
            // accepted too; a failure must explain itself and name the file.
            if (!r.Ok()) {
                ASSERT_FALSE(r.errors.empty());
                EXPECT_EQ(r.errors[0].rfind("damaged.glb: ", 0), 0u) << r.errors[0];
            }
        }
    }
}

} // namespace
} // namespace engine::test
