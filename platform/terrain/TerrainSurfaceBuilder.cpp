/*
 * Heights and splat weights become drawable objects here, through two independent paths that keep
 * no state between calls. The mesh path visits the grid row by row, placing a vertex and deriving
 * its normal from neighbouring heights, then joins the vertices by index, so both passes must
 * number samples the same way. The splat path cuts the layers into groups and packs each group's
 * weights into the colour channels of one texture. Neither path checks its input beyond limiting
 * the layer count and clamping weights.
 */
#include "platform/terrain/TerrainSurfaceBuilder.h"

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/mesh/TerrainSurface.h"
#include "platform/terrain/TerrainData.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// The normal of the surface at sample (x, z) from the height differences to its neighbours (one-sided at the edges).
Vector3 SlopeNormal(int x, int z, int n, const std::vector<float>& heights, const Vector3& size) {
    // Heights are scaled to metres here so that the slopes below are metres per metre; raw 0 to 1
    // values would tilt the normals wrongly.
    const auto h = [&](int i, int k) {
        return heights[static_cast<std::size_t>(k) * static_cast<std::size_t>(n) + static_cast<std::size_t>(i)] *
               size.y;
    };
    // Clamping shortens the span at an edge, so the divisor must use x1 - x0: two cells inside the
    // grid, one at a border. With n = 33 and size.x = 64 a cell is 2 m, so an 8 m rise across an
    // interior sample gives dx = 8 / 4 = 2.
    const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, n - 1);
    const int z0 = std::max(z - 1, 0), z1 = std::min(z + 1, n - 1);
    const float cellX = size.x / static_cast<float>(n - 1);
    const float cellZ = size.z / static_cast<float>(n - 1);
    const float dx = (h(x1, z) - h(x0, z)) / (static_cast<float>(x1 - x0) * cellX);
    const float dz = (h(x, z1) - h(x, z0)) / (static_cast<float>(z1 - z0) * cellZ);
    // This is perpendicular to both tangents, (1, dx, 0) and (0, dz, 1). The fixed y of 1 keeps it
    // pointing up and its length above zero, even on flat ground.
    return Vector3(-dx, 1.0f, -dz).Normalized();
}

} // namespace

std::shared_ptr<Mesh> TerrainSurfaceBuilder::BuildMesh(int n, const std::vector<float>& heights, const Vector3& size) {
    const auto count = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    vertices.reserve(count);
    normals.reserve(count);
    uvs.reserve(count);
    // Dividing by n - 1 puts the last sample exactly on the far edge, at u = 1; n = 1 would divide
    // by zero.
    const float last = static_cast<float>(n - 1);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const float u = static_cast<float>(x) / last, v = static_cast<float>(z) / last;
            vertices.emplace_back(u * size.x, heights[static_cast<std::size_t>(z) * n + x] * size.y, v * size.z);
            normals.push_back(SlopeNormal(x, z, n, heights, size));
            uvs.emplace_back(u, v);
        }
    std::vector<int> triangles;
    triangles.reserve(static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(n - 1) * 6);
    for (int z = 0; z + 1 < n; ++z)
        for (int x = 0; x + 1 < n; ++x) {
            // For n = 33, the cell x = 0, z = 1 gives a = 33, b = 34, c = 66, d = 67.
            const int a = z * n + x, b = a + 1, c = a + n, d = c + 1;
            // Clockwise seen from above (+Y), as front faces wind: a, c, b and b, c, d.
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    auto mesh = std::make_shared<Mesh>("Terrain");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

std::vector<std::shared_ptr<const Texture2D>> TerrainSurfaceBuilder::BuildSplatMaps(const Alphamap& alphamap,
                                                                                    const std::string& owner) {
    constexpr int perMap = TerrainSurface::kLayersPerSplatMap;
    if (alphamap.layers > TerrainSurface::kMaxDrawnLayers)
        Log::Warning("TerrainData '{0}' has {1} layers; only the first {2} are drawn.", owner, alphamap.layers,
                     TerrainSurface::kMaxDrawnLayers);
    const int drawn = std::min(alphamap.layers, TerrainSurface::kMaxDrawnLayers);
    std::vector<std::shared_ptr<const Texture2D>> maps;
    // Six layers at four per map make two textures, starting at layers 0 and 4.
    for (int first = 0; first < drawn; first += perMap) {
        auto texture = std::make_shared<Texture2D>(alphamap.width, alphamap.height);
        texture->name = owner + " splat " + std::to_string(first / perMap);
        texture->wrapMode = TextureWrapMode::Clamp;
        texture->filterMode = FilterMode::Bilinear;
        std::vector<Color32> pixels(static_cast<std::size_t>(alphamap.width) * alphamap.height);
        for (int y = 0; y < alphamap.height; ++y)
            for (int x = 0; x < alphamap.width; ++x) {
                // Channels without a layer stay 0, so a partly filled last map adds no weight.
                std::uint8_t c[perMap] = {};
                for (int k = 0; k < perMap && first + k < drawn; ++k)
                    c[k] =
                        static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(alphamap.At(x, y, first + k)) * 255.0f));
                // Texture rows run from the bottom (y = 0) up, as the splat map's rows run along +Z.
                pixels[static_cast<std::size_t>(y) * alphamap.width + x] = Color32(c[0], c[1], c[2], c[3]);
            }
        texture->SetPixels32(std::move(pixels));
        texture->Apply();
        maps.push_back(std::move(texture));
    }
    return maps;
}

} // namespace engine
