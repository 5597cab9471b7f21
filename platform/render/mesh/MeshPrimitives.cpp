// The built-in shapes. Every triangle goes through Builder::Triangle, which winds it clockwise as seen from the side
// its vertex normals face and drops the zero-area ones that collapse onto a pole.

#include "platform/render/mesh/Mesh.h"

#include "platform/math/Mathf.h"

#include <functional>
#include <utility>

namespace engine {

namespace {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

class Builder {
public:
    int Add(const MeshVertex& v) {
        vertices_.push_back(v.position);
        normals_.push_back(v.normal);
        uv_.push_back(v.uv);
        return static_cast<int>(vertices_.size()) - 1;
    }

    void Triangle(int a, int b, int c) {
        const auto at = [this](int i) { return vertices_[static_cast<std::size_t>(i)]; };
        const Vector3 face = Vector3::Cross(at(b) - at(a), at(c) - at(a));
        if (face.SqrMagnitude() < 1e-12f) return;
        const Vector3 outward = normals_[static_cast<std::size_t>(a)] + normals_[static_cast<std::size_t>(b)] +
                                normals_[static_cast<std::size_t>(c)];
        if (Vector3::Dot(face, outward) < 0.0f) std::swap(b, c);
        triangles_.insert(triangles_.end(), {a, b, c});
    }

    /// (columns + 1) x (rows + 1) vertices from `at(column, row)`, joined into two triangles per cell.
    void Grid(int columns, int rows, const std::function<MeshVertex(int, int)>& at) {
        const int base = static_cast<int>(vertices_.size());
        for (int j = 0; j <= rows; ++j)
            for (int i = 0; i <= columns; ++i)
                Add(at(i, j));
        const auto index = [&](int i, int j) { return base + j * (columns + 1) + i; };
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i) {
                Triangle(index(i, j), index(i, j + 1), index(i + 1, j + 1));
                Triangle(index(i, j), index(i + 1, j + 1), index(i + 1, j));
            }
    }

    /// A flat rectangle centred on `center`, spanning `u` and `v` (full lengths), facing `normal`.
    void Rectangle(const Vector3& center, const Vector3& normal, const Vector3& u, const Vector3& v, int cells) {
        const float step = 1.0f / static_cast<float>(cells);
        Grid(cells, cells, [&](int i, int j) {
            const float s = static_cast<float>(i) * step;
            const float t = static_cast<float>(j) * step;
            return MeshVertex{center + u * (s - 0.5f) + v * (t - 0.5f), normal, {s, t}};
        });
    }

    /// A disc of `radius` at height y facing `normal` (+Y or -Y), as a fan of `segments` triangles.
    void Disc(float y, float radius, const Vector3& normal, int segments) {
        const int center = Add({{0.0f, y, 0.0f}, normal, {0.5f, 0.5f}});
        const int first = static_cast<int>(vertices_.size());
        for (int i = 0; i < segments; ++i) {
            const float phi = 2.0f * Mathf::Pi * static_cast<float>(i) / static_cast<float>(segments);
            const float c = Mathf::Cos(phi);
            const float s = Mathf::Sin(phi);
            Add({{c * radius, y, s * radius}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
        }
        for (int i = 0; i < segments; ++i)
            Triangle(center, first + i, first + (i + 1) % segments);
    }

    std::shared_ptr<Mesh> Build(PrimitiveType type) {
        auto mesh = std::make_shared<Mesh>(std::string(PrimitiveTypeName(type)));
        mesh->SetVertices(std::move(vertices_));
        mesh->SetNormals(std::move(normals_));
        mesh->SetUVs(std::move(uv_));
        mesh->SetTriangles(std::move(triangles_));
        return mesh;
    }

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<int> triangles_;
};

constexpr int kSegments = 24;  // around the Y axis; a multiple of 4 puts vertices on the +-X and +-Z extremes
constexpr int kLatitudes = 16; // from pole to pole on the sphere; even, so the capsule's halves split cleanly
constexpr float kRadius = 0.5f;

/// A point on the unit sphere: polar angle theta from +Y, azimuth phi from +X toward +Z.
Vector3 SphereDirection(float theta, float phi) {
    return {Mathf::Sin(theta) * Mathf::Cos(phi), Mathf::Cos(theta), Mathf::Sin(theta) * Mathf::Sin(phi)};
}

float Azimuth(int i) {
    return 2.0f * Mathf::Pi * static_cast<float>(i) / static_cast<float>(kSegments);
}

void BuildCube(Builder& b) {
    const Vector3 normals[6] = {Vector3::Right(), Vector3::Left(),    Vector3::Up(),
                                Vector3::Down(),  Vector3::Forward(), Vector3::Back()};
    const Vector3 rights[6] = {Vector3::Forward(), Vector3::Back(), Vector3::Right(),
                               Vector3::Right(),   Vector3::Left(), Vector3::Right()};
    for (int f = 0; f < 6; ++f)
        b.Rectangle(normals[f] * 0.5f, normals[f], rights[f], Vector3::Cross(rights[f], normals[f]), 1);
}

void BuildSphere(Builder& b) {
    b.Grid(kSegments, kLatitudes, [](int i, int j) {
        const float t = static_cast<float>(j) / kLatitudes;
        const Vector3 d = SphereDirection(Mathf::Pi * (1.0f - t), Azimuth(i));
        return MeshVertex{d * kRadius, d, {static_cast<float>(i) / kSegments, t}};
    });
}

void BuildCapsule(Builder& b) {
    // Two hemispheres 1 m apart: rings 0..half are the lower one (centred at y = -0.5), rings half+1..2*half+1 the
    // upper one (y = +0.5). The two equator rings form the straight band between them.
    constexpr int half = kLatitudes / 2;
    b.Grid(kSegments, 2 * half + 1, [](int i, int j) {
        const bool upper = j > half;
        const int k = upper ? j - 1 : j; // 0..2*half across both hemispheres, the equator counted once per side
        const float theta = Mathf::Pi * (1.0f - static_cast<float>(k) / (2 * half));
        const Vector3 d = SphereDirection(theta, Azimuth(i));
        const Vector3 p = d * kRadius + Vector3(0.0f, upper ? 0.5f : -0.5f, 0.0f);
        return MeshVertex{p, d, {static_cast<float>(i) / kSegments, p.y * 0.5f + 0.5f}};
    });
}

void BuildCylinder(Builder& b) {
    b.Grid(kSegments, 1, [](int i, int j) {
        const Vector3 d = SphereDirection(Mathf::Pi * 0.5f, Azimuth(i));
        const float y = j == 0 ? -1.0f : 1.0f;
        return MeshVertex{
            d * kRadius + Vector3(0.0f, y, 0.0f), d, {static_cast<float>(i) / kSegments, static_cast<float>(j)}};
    });
    b.Disc(1.0f, kRadius, Vector3::Up(), kSegments);
    b.Disc(-1.0f, kRadius, Vector3::Down(), kSegments);
}

} // namespace

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    Builder b;
    switch (type) {
    case PrimitiveType::Cube:
        BuildCube(b);
        break;
    case PrimitiveType::Sphere:
        BuildSphere(b);
        break;
    case PrimitiveType::Capsule:
        BuildCapsule(b);
        break;
    case PrimitiveType::Cylinder:
        BuildCylinder(b);
        break;
    case PrimitiveType::Plane:
        b.Rectangle(Vector3::Zero(), Vector3::Up(), Vector3::Right() * 10.0f, Vector3::Forward() * 10.0f, 10);
        break;
    case PrimitiveType::Quad:
        b.Rectangle(Vector3::Zero(), Vector3::Back(), Vector3::Right(), Vector3::Up(), 1);
        break;
    }
    return b.Build(type);
}

} // namespace engine
