/*
 * Checks the built-in shapes and the rules for editing a mesh. The shape tests run once for each
 * primitive and compare size, winding and normals with one table, then work out the exact normals
 * where geometry gives them. The editing tests start from a small square and show that a refused
 * change leaves the mesh as it was and logs the reason. The last test puts the shapes on objects
 * and follows their bounds through scale and rotation.
 */
#include "RenderFixture.h"

#include "platform/render/mesh/Mesh.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/mesh/PrimitiveObject.h"

namespace engine::test {
namespace {

// What is expected of one shape. `size` is the full extent of its bounds, not the half extent.
struct PrimitiveCase {
    PrimitiveType type;
    Vector3 size;
    bool convex; // closed and convex around the origin: every face points away from it
};

// Needs neither scene nor log, so it builds on the plain test class and not on the render fixture.
class PrimitiveShape : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveShape, HasTheAgreedSizeCentredOnTheOrigin) {
    const auto mesh = Mesh::CreatePrimitive(GetParam().type);
    EXPECT_EQ(mesh->name, PrimitiveTypeName(GetParam().type));
    EXPECT_TRUE(Near(mesh->GetBounds().Size(), GetParam().size, 1e-4f));
    EXPECT_TRUE(Near(mesh->GetBounds().center, Vector3::Zero(), 1e-4f));
    // Normals and UVs are matched to vertices by index, so each list needs exactly one entry per
    // vertex.
    EXPECT_EQ(mesh->GetNormals().size(), mesh->GetVertices().size());
    EXPECT_EQ(mesh->GetUVs().size(), mesh->GetVertices().size());
    for (const Vector2& uv : mesh->GetUVs()) {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.x, 1.0f);
        EXPECT_GE(uv.y, 0.0f);
        EXPECT_LE(uv.y, 1.0f);
    }
}

// The winding decides which side of a triangle is its front, and the normals decide how it is lit.
// If the two disagreed, a visible face would be lit as if seen from behind.
TEST_P(PrimitiveShape, FacesWindClockwiseFromOutsideAndAgreeWithTheVertexNormals) {
    const auto mesh = Mesh::CreatePrimitive(GetParam().type);
    const auto& v = mesh->GetVertices();
    const auto& n = mesh->GetNormals();
    const auto& tris = mesh->GetTriangles();
    ASSERT_FALSE(tris.empty());
    // The loop below reads three indices at a time and would run past the end on a partial
    // triangle.
    ASSERT_EQ(tris.size() % 3, 0u);
    for (const Vector3& normal : n)
        EXPECT_NEAR(normal.Magnitude(), 1.0f, 1e-4f);
    for (std::size_t i = 0; i < tris.size(); i += 3) {
        const auto a = static_cast<std::size_t>(tris[i]);
        const auto b = static_cast<std::size_t>(tris[i + 1]);
        const auto c = static_cast<std::size_t>(tris[i + 2]);
        // For corners in clockwise order this points toward the viewer. With (0, 0, 0), (0, 1, 0)
        // and (1, 1, 0) it is (0, 0, -1), toward someone looking from -Z.
        const Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        // A triangle without area has a zero cross product and no direction, so the sign checks
        // below would mean nothing.
        ASSERT_GT(face.Magnitude(), 0.0f) << "degenerate triangle " << i / 3;
        // A positive dot product asks for less than 90 degrees between face and normal. Curved
        // shapes need that room, because their vertex normals are not perpendicular to the flat
        // triangles.
        for (std::size_t k : {a, b, c})
            EXPECT_GT(Vector3::Dot(face, n[k]), 0.0f) << "triangle " << i / 3;
        if (GetParam().convex) {
            // On a convex shape around the origin the centroid itself points outward. Plane and
            // Quad pass through the origin, where this product would be 0, so they skip the check.
            const Vector3 centroid = (v[a] + v[b] + v[c]) / 3.0f;
            EXPECT_GT(Vector3::Dot(face, centroid), 0.0f) << "triangle " << i / 3 << " faces inward";
        }
    }
}

// A new primitive needs a row here to be covered. Plane and Quad are flat, so one extent is 0, and
// the last argument names each run after its shape.
INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveShape,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Cube, {1.0f, 1.0f, 1.0f}, true},
                                           PrimitiveCase{PrimitiveType::Sphere, {1.0f, 1.0f, 1.0f}, true},
                                           PrimitiveCase{PrimitiveType::Capsule, {1.0f, 2.0f, 1.0f}, true},
                                           PrimitiveCase{PrimitiveType::Cylinder, {1.0f, 2.0f, 1.0f}, true},
                                           PrimitiveCase{PrimitiveType::Plane, {10.0f, 0.0f, 10.0f}, false},
                                           PrimitiveCase{PrimitiveType::Quad, {1.0f, 1.0f, 0.0f}, false}),
                         [](const auto& i) { return std::string(PrimitiveTypeName(i.param.type)); });

TEST(PrimitiveNormals, PointWhereTheSurfaceFaces) {
    const auto sphere = Mesh::CreatePrimitive(PrimitiveType::Sphere);
    // The sphere has radius 0.5, so doubling a vertex gives its unit normal: (0, 0.5, 0) becomes
    // (0, 1, 0).
    for (std::size_t i = 0; i < sphere->GetVertices().size(); ++i)
        EXPECT_TRUE(Near(sphere->GetNormals()[i], sphere->GetVertices()[i] * 2.0f, 1e-4f));

    const auto cube = Mesh::CreatePrimitive(PrimitiveType::Cube);
    EXPECT_EQ(cube->GetVertexCount(), 24); // four per face, so each face keeps its own flat normal
    // Six faces of two triangles with three indices each.
    EXPECT_EQ(cube->GetTriangles().size(), 36u);
    // Each face lies 0.5 from the centre, so a corner measured along its own face's normal gives
    // 0.5: (0.5, 0.5, -0.5) with (0, 0, -1), for example. A normal taken from another face could
    // give -0.5.
    for (std::size_t i = 0; i < cube->GetVertices().size(); ++i)
        EXPECT_NEAR(Vector3::Dot(cube->GetVertices()[i], cube->GetNormals()[i]), 0.5f, 1e-5f);

    const auto plane = Mesh::CreatePrimitive(PrimitiveType::Plane);
    for (const Vector3& n : plane->GetNormals())
        EXPECT_TRUE(Near(n, Vector3::Up(), 1e-6f));
    const auto quad = Mesh::CreatePrimitive(PrimitiveType::Quad);
    for (const Vector3& n : quad->GetNormals())
        EXPECT_TRUE(Near(n, Vector3::Back(), 1e-6f));

    // The capsule's band and hemispheres: the normal is the direction from the nearest point of its axis segment.
    const auto capsule = Mesh::CreatePrimitive(PrimitiveType::Capsule);
    for (std::size_t i = 0; i < capsule->GetVertices().size(); ++i) {
        const Vector3 p = capsule->GetVertices()[i];
        // The axis segment runs from y = -0.5 to 0.5. The top vertex (0, 1, 0) clamps to (0, 0.5,
        // 0), and the difference doubled is straight up. On the band y is not clamped, so the
        // difference is horizontal.
        const Vector3 axis{0.0f, Mathf::Clamp(p.y, -0.5f, 0.5f), 0.0f};
        EXPECT_TRUE(Near(capsule->GetNormals()[i], (p - axis) * 2.0f, 1e-4f)) << p.ToString();
    }
}

// The shared mesh is one object for all its users, so code that wants to edit a primitive should
// create its own.
TEST(PrimitiveMeshes, SharedOnesAreOnePerShapeAndCreatedOnesAreNew) {
    EXPECT_EQ(Mesh::GetSharedPrimitive(PrimitiveType::Cube), Mesh::GetSharedPrimitive(PrimitiveType::Cube));
    EXPECT_NE(Mesh::CreatePrimitive(PrimitiveType::Cube), Mesh::GetSharedPrimitive(PrimitiveType::Cube));
    EXPECT_EQ(Mesh::Load("Sphere"), Mesh::GetSharedPrimitive(PrimitiveType::Sphere));
    EXPECT_EQ(ParsePrimitiveType("Capsule"), PrimitiveType::Capsule);
    // Names must match in case too, and an unknown name gives an empty result, not a default
    // shape.
    EXPECT_EQ(ParsePrimitiveType("capsule"), std::nullopt);
}

// ---------------------------------------------------------------- editing

class MeshEditTest : public RenderTest {
protected:
    // A unit square in the z = 0 plane, split along the diagonal from vertex 0 to 2. The vertices
    // go in first because triangle indices are checked against them.
    Mesh TwoTriangles() {
        Mesh m("Edit");
        m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
        m.SetTriangles({0, 1, 2, 0, 2, 3});
        return m;
    }
};

TEST_F(MeshEditTest, BadTrianglesAreRefusedWithTheOffendingValue) {
    struct Case {
        const char* name;
        std::vector<int> triangles;
        int subMesh;
        const char* message;
    } cases[] = {
        {"not whole triangles", {0, 1, 2, 3}, 0, "4 indices"},
        {"past the vertices", {0, 1, 4}, 0, "triangles[2] = 4"},
        {"negative", {-1, 1, 2}, 0, "triangles[0] = -1"},
        {"missing sub-mesh", {0, 1, 2}, 1, "sub-mesh 1"},
    };
    for (const Case& c : cases) {
        // A new mesh and an empty log for each case, so no result or message can be left over from
        // the one before.
        Mesh m = TwoTriangles();
        log.Clear();
        EXPECT_FALSE(m.SetTriangles(c.triangles, c.subMesh)) << c.name;
        // The refused list has 3 or 4 indices, so 6 means that the old triangles are still there
        // in full.
        EXPECT_EQ(m.GetTriangles().size(), 6u) << c.name;
        EXPECT_TRUE(log.Contains(LogType::Error, c.message)) << c.name;
        EXPECT_TRUE(log.Contains(LogType::Error, "Mesh 'Edit'")) << c.name;
    }
}

TEST_F(MeshEditTest, VerticesAndAttributesMustMatchTheTriangles) {
    Mesh m = TwoTriangles();
    // Shrinking to two vertices would leave triangles pointing past the end, so the whole change
    // is refused and the count stays 4.
    EXPECT_FALSE(m.SetVertices({{0, 0, 0}, {1, 0, 0}})); // triangles use vertex 3
    EXPECT_EQ(m.GetVertexCount(), 4);
    EXPECT_FALSE(m.SetNormals({Vector3::Up()}));
    EXPECT_TRUE(log.Contains(LogType::Error, "normals has 1 entries but the mesh has 4 vertices"));
    EXPECT_TRUE(m.SetColors(std::vector<Color>(4, Color::Red())));
    // An empty list is accepted whatever the vertex count, and stands for a mesh without that
    // attribute.
    EXPECT_TRUE(m.SetUVs({}));

    // More vertices: colours no longer match and are dropped; bounds follow.
    ASSERT_TRUE(m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {3, -2, 5}}));
    EXPECT_TRUE(m.GetColors().empty());
    // The fifth vertex (3, -2, 5) widens the bounds although no triangle uses it: they come from
    // the vertices alone.
    EXPECT_TRUE(Near(m.GetBounds().Min(), {0.0f, -2.0f, 0.0f}));
    EXPECT_TRUE(Near(m.GetBounds().Max(), {3.0f, 1.0f, 5.0f}));
}

TEST_F(MeshEditTest, SubMeshesAndRecalculatedNormals) {
    Mesh m = TwoTriangles();
    const auto before = m.GetVersion();
    // The second sub-mesh must exist before it can be given triangles.
    ASSERT_TRUE(m.SetSubMeshCount(2));
    // Filled in reverse order on purpose: the joined list below follows the sub-mesh number, not
    // the order of the calls.
    ASSERT_TRUE(m.SetTriangles({0, 2, 3}, 1));
    ASSERT_TRUE(m.SetTriangles({0, 1, 2}, 0));
    EXPECT_EQ(m.GetAllTriangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_GT(m.GetVersion(), before);
    // A mesh keeps at least one sub-mesh, which is also what Clear goes back to below.
    EXPECT_FALSE(m.SetSubMeshCount(0));

    m.RecalculateNormals();
    // Both triangles wind clockwise seen from -Z: their normals, and so the vertices', point to -Z.
    for (const Vector3& n : m.GetNormals())
        EXPECT_TRUE(Near(n, Vector3::Back(), 1e-6f));

    m.Clear();
    EXPECT_EQ(m.GetVertexCount(), 0);
    EXPECT_EQ(m.GetSubMeshCount(), 1);
    EXPECT_TRUE(m.GetTriangles(0).empty());
}

// ---------------------------------------------------------------- primitive objects

TEST_F(MeshEditTest, PrimitiveObjectsDrawTheSharedMeshWithTheirOwnMaterial) {
    GameObject* a = CreatePrimitiveObject(PrimitiveType::Cylinder);
    GameObject* b = CreatePrimitiveObject(PrimitiveType::Cylinder);
    EXPECT_EQ(a->GetName(), "Cylinder");
    ASSERT_NE(a->GetComponent<MeshFilter>(), nullptr);
    ASSERT_NE(a->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(a->GetComponent<MeshFilter>()->sharedMesh, Mesh::GetSharedPrimitive(PrimitiveType::Cylinder));
    const auto ma = a->GetComponent<MeshRenderer>()->GetSharedMaterial();
    ASSERT_NE(ma, nullptr);
    EXPECT_EQ(ma->GetShader(), "Standard");
    // Each object gets a material of its own, so colouring one cylinder leaves the other alone,
    // while both draw the same mesh.
    EXPECT_NE(ma, b->GetComponent<MeshRenderer>()->GetSharedMaterial());

    a->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    a->GetTransform().SetLocalScale({2.0f, 0.5f, 2.0f});
    const Bounds world = a->GetComponent<MeshRenderer>()->GetBounds();
    EXPECT_TRUE(Near(world.center, {10.0f, 0.0f, 0.0f}));
    // The cylinder is 1 x 2 x 1, and scaled by (2, 0.5, 2) it becomes 2 x 1 x 2. Moving it shifts
    // the centre only.
    EXPECT_TRUE(Near(world.Size(), {2.0f, 1.0f, 2.0f}));
    a->GetTransform().SetRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f)); // on its side: its 1 m height now lies along X
    EXPECT_TRUE(Near(a->GetComponent<MeshRenderer>()->GetBounds().Size(), {1.0f, 2.0f, 2.0f}));
}

} // namespace
} // namespace engine::test
