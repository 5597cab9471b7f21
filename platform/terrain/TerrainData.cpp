#include "platform/terrain/TerrainData.h"

#include "platform/core/FunctionField.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/terrain/TerrainSurfaceBuilder.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <string_view>

namespace engine {

namespace {

constexpr int kDefaultResolution = 33;
// Each splat map becomes a texture of its size.
static_assert(TerrainData::kMaxAlphamapResolution <= Texture2D::kMaxSize);
constexpr Vector3 kDefaultSize{64.0f, 16.0f, 64.0f};

/// `layers` weights per sample of a width x height map, the first layer at full weight.
std::vector<float> FirstLayerOnly(int width, int height, int layers) {
    std::vector<float> w(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(layers), 0.0f);
    for (std::size_t i = 0; i < w.size(); i += static_cast<std::size_t>(layers))
        w[i] = 1.0f;
    return w;
}

/// The splat map a terrain data has before any is given: one sample, the first of `layers` at full weight.
Alphamap DefaultAlphamap(int layers) {
    return {1, 1, layers, FirstLayerOnly(1, 1, layers)};
}

} // namespace

/// The values of a file being read: checked and applied together once the whole file is read, so that their order in
/// the file does not matter and a bad group keeps what the asset had, as the setters do.
struct TerrainData::Pending {
    std::optional<int> resolution;
    std::optional<std::vector<float>> heights;
    std::optional<Vector3> size;
    std::optional<int> alphamapWidth;
    std::optional<int> alphamapHeight;
    std::optional<std::vector<float>> alphamaps;
    /// The JSON path of each field the file gave, by field name.
    std::map<std::string, std::string, std::less<>> paths;
};

/// What drawing made from the data, and the versions it was made from.
struct TerrainData::SurfaceCache {
    std::uint64_t meshVersion = 0;
    std::shared_ptr<const Mesh> mesh;
    std::uint64_t splatVersion = 0;
    std::vector<std::shared_ptr<const Texture2D>> splatMaps;
};

TerrainData::TerrainData()
    : resolution_(kDefaultResolution),
      heights_(static_cast<std::size_t>(kDefaultResolution) * kDefaultResolution, 0.0f), size_(kDefaultSize),
      alphamap_(DefaultAlphamap(1)), cache_(std::make_unique<SurfaceCache>()) {}

TerrainData::~TerrainData() = default;

// ---------------------------------------------------------------- checks

TerrainData::Problem TerrainData::HeightsProblem(int resolution, const std::vector<float>& heights) {
    if (resolution < 2 || resolution > kMaxHeightmapResolution)
        return {"heightmapResolution",
                {},
                Log::Format("heightmapResolution {0} is outside 2..{1}", resolution, kMaxHeightmapResolution)};
    const std::size_t expected = static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution);
    if (heights.size() != expected)
        return {"heights",
                {},
                Log::Format("heights has {0} values, heightmapResolution {1} needs {2}", heights.size(), resolution,
                            expected)};
    for (std::size_t i = 0; i < heights.size(); ++i)
        if (!(heights[i] >= 0.0f && heights[i] <= 1.0f)) // also false for NaN
            return {"heights", i, Log::Format("heights[{0}] is {1}, outside 0..1", i, heights[i])};
    return {};
}

TerrainData::Problem TerrainData::SizeProblem(const Vector3& size) {
    if (!(size.x > 0.0f && size.z > 0.0f && size.y >= 0.0f && std::isfinite(size.x) && std::isfinite(size.y) &&
          std::isfinite(size.z)))
        return {"size", {}, Log::Format("size {0} needs x and z above 0 and y 0 or more", size)};
    return {};
}

TerrainData::Problem TerrainData::AlphamapProblem(const Alphamap& a) const {
    if (a.width < 1 || a.width > kMaxAlphamapResolution)
        return {
            "alphamapWidth", {}, Log::Format("alphamapWidth {0} is outside 1..{1}", a.width, kMaxAlphamapResolution)};
    if (a.height < 1 || a.height > kMaxAlphamapResolution)
        return {"alphamapHeight",
                {},
                Log::Format("alphamapHeight {0} is outside 1..{1}", a.height, kMaxAlphamapResolution)};
    const int layerCount = static_cast<int>(terrainLayers.size());
    if (a.layers < 1 || (layerCount > 0 && a.layers != layerCount))
        return {"alphamaps",
                {},
                Log::Format("the splat map has {0} layers, but there are {1} terrainLayers", a.layers, layerCount)};
    const std::size_t expected =
        static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height) * static_cast<std::size_t>(a.layers);
    if (a.weights.size() != expected)
        return {"alphamaps",
                {},
                Log::Format("alphamaps has {0} values, {1} x {2} samples of {3} layers need {4}", a.weights.size(),
                            a.width, a.height, a.layers, expected)};
    for (std::size_t i = 0; i < a.weights.size(); ++i)
        if (!(a.weights[i] >= 0.0f && std::isfinite(a.weights[i])))
            return {"alphamaps", i, Log::Format("alphamaps[{0}] is {1}; weights are 0 or more", i, a.weights[i])};
    return {};
}

bool TerrainData::Refuse(const Problem& problem) const {
    if (!problem.field) return false;
    Log::Error("TerrainData '{0}': {1}; it is unchanged.", GetName(), problem.message);
    return true;
}

// ---------------------------------------------------------------- heights

bool TerrainData::SetHeights(int resolution, std::vector<float> heights) {
    if (Refuse(HeightsProblem(resolution, heights))) return false;
    AssignHeights(resolution, std::move(heights));
    return true;
}

void TerrainData::AssignHeights(int resolution, std::vector<float> heights) {
    resolution_ = resolution;
    heights_ = std::move(heights);
    ++heightsVersion_;
}

float TerrainData::GetHeight(int x, int z) const {
    const int last = resolution_ - 1;
    const auto at = static_cast<std::size_t>(Mathf::Clamp(z, 0, last)) * static_cast<std::size_t>(resolution_) +
                    static_cast<std::size_t>(Mathf::Clamp(x, 0, last));
    return heights_[at] * size_.y;
}

float TerrainData::GetInterpolatedHeight(float u, float v) const {
    const float cells = static_cast<float>(resolution_ - 1);
    const float fx = Mathf::Clamp01(std::isnan(u) ? 0.0f : u) * cells;
    const float fz = Mathf::Clamp01(std::isnan(v) ? 0.0f : v) * cells;
    // The cell's lower corner; the far edge belongs to the last cell so that u = 1 reads the last sample.
    const int x0 = std::min(static_cast<int>(fx), resolution_ - 2);
    const int z0 = std::min(static_cast<int>(fz), resolution_ - 2);
    const float tx = fx - static_cast<float>(x0);
    const float tz = fz - static_cast<float>(z0);
    const float near = Mathf::LerpUnclamped(GetHeight(x0, z0), GetHeight(x0 + 1, z0), tx);
    const float far = Mathf::LerpUnclamped(GetHeight(x0, z0 + 1), GetHeight(x0 + 1, z0 + 1), tx);
    return Mathf::LerpUnclamped(near, far, tz);
}

bool TerrainData::SetSize(const Vector3& size) {
    if (Refuse(SizeProblem(size))) return false;
    AssignSize(size);
    return true;
}

void TerrainData::AssignSize(const Vector3& size) {
    size_ = size;
    ++heightsVersion_;
}

// ---------------------------------------------------------------- splat map

Alphamap TerrainData::GetAlphamaps(int x, int y, int width, int height) const {
    const Alphamap& a = alphamap_;
    if (x < 0 || y < 0 || width < 1 || height < 1 || x > a.width - width || y > a.height - height) {
        Log::Error("TerrainData '{0}': GetAlphamaps({1}, {2}, {3}, {4}) does not lie inside the {5} x {6} splat map.",
                   GetName(), x, y, width, height, a.width, a.height);
        return {};
    }
    Alphamap out{width, height, a.layers, {}};
    out.weights.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                        static_cast<std::size_t>(a.layers));
    const auto rowLength = static_cast<std::ptrdiff_t>(width) * a.layers;
    for (int row = y; row < y + height; ++row) {
        const auto first = a.weights.begin() + (static_cast<std::ptrdiff_t>(row) * a.width + x) * a.layers;
        out.weights.insert(out.weights.end(), first, first + rowLength);
    }
    return out;
}

bool TerrainData::SetAlphamaps(Alphamap alphamap) {
    if (Refuse(AlphamapProblem(alphamap))) return false;
    AssignAlphamap(std::move(alphamap));
    return true;
}

void TerrainData::AssignAlphamap(Alphamap alphamap) {
    alphamap_ = std::move(alphamap);
    ++alphamapVersion_;
}

// ---------------------------------------------------------------- drawing

std::shared_ptr<const Mesh> TerrainData::GetSurfaceMesh() const {
    if (!cache_->mesh || cache_->meshVersion != heightsVersion_) {
        cache_->mesh = TerrainSurfaceBuilder::BuildMesh(resolution_, heights_, size_);
        cache_->meshVersion = heightsVersion_;
    }
    return cache_->mesh;
}

const std::vector<std::shared_ptr<const Texture2D>>& TerrainData::GetSplatTextures() const {
    if (cache_->splatVersion != alphamapVersion_) {
        cache_->splatMaps = TerrainSurfaceBuilder::BuildSplatMaps(alphamap_, GetName());
        cache_->splatVersion = alphamapVersion_;
    }
    return cache_->splatMaps;
}

// ---------------------------------------------------------------- files

template <class Stage> void TerrainData::StageRead(ReadContext& ctx, Stage stage) {
    const bool first = !pending_;
    if (first) pending_ = std::make_unique<Pending>();
    stage(*pending_);
    // Scheduled after staging: a context without a whole file to wait for runs the callback at once.
    if (first) ctx.AfterRead([this, &ctx] { ApplyPending(ctx); });
}

void TerrainData::ApplyPending(ReadContext& ctx) {
    const std::unique_ptr<Pending> p = std::move(pending_);
    if (!p) return;
    // The path of the field at fault (and its element), else of the first field of its group the file gave: a value
    // the file left out cannot be at fault on its own.
    const auto report = [&](const Problem& problem, std::initializer_list<std::string_view> group, const char* keeps) {
        std::string path;
        if (const auto it = p->paths.find(std::string_view(problem.field)); it != p->paths.end()) {
            path = it->second;
            if (problem.index) path += "/" + std::to_string(*problem.index);
        } else {
            for (const std::string_view field : group)
                if (const auto given = p->paths.find(field); given != p->paths.end()) {
                    path = given->second;
                    break;
                }
        }
        ctx.ErrorAt(path, problem.message + "; " + keeps);
    };

    if (p->size) {
        if (const Problem problem = SizeProblem(*p->size); problem.field)
            report(problem, {"size"}, "the size keeps its default");
        else
            AssignSize(*p->size);
    }
    if (p->resolution || p->heights) {
        const int resolution = p->resolution.value_or(resolution_);
        std::vector<float> heights = p->heights ? std::move(*p->heights) : heights_;
        if (const Problem problem = HeightsProblem(resolution, heights); problem.field)
            report(problem, {"heightmapResolution", "heights"}, "the heights keep their default");
        else
            AssignHeights(resolution, std::move(heights));
    }
    // The splat map has one weight per layer, so a file that only lists layers changes it too.
    if (p->alphamapWidth || p->alphamapHeight || p->alphamaps || p->paths.contains("terrainLayers")) {
        const int layers = std::max(1, static_cast<int>(terrainLayers.size()));
        Alphamap a{
            p->alphamapWidth.value_or(alphamap_.width), p->alphamapHeight.value_or(alphamap_.height), layers, {}};
        if (p->alphamaps)
            a.weights = std::move(*p->alphamaps);
        else if (a.width >= 1 && a.height >= 1 && a.width <= kMaxAlphamapResolution &&
                 a.height <= kMaxAlphamapResolution)
            a.weights = FirstLayerOnly(a.width, a.height, layers);
        if (const Problem problem = AlphamapProblem(a); problem.field) {
            report(problem, {"alphamapWidth", "alphamapHeight", "alphamaps", "terrainLayers"},
                   "the splat map keeps its default (one sample, the first layer at full weight)");
            AssignAlphamap(DefaultAlphamap(layers));
        } else {
            AssignAlphamap(std::move(a));
        }
    }
}

template <class V, class Get, class Put>
void TerrainData::AddStagedField(TypeBuilder<TerrainData>& t, const char* name, Get get, Put put,
                                 std::optional<V> Pending::*slot) {
    detail::AddFunctionField<V>(
        t, name,
        [get, put](TerrainData& to, const TerrainData& from) {
            put(to, get(from));
            ++to.heightsVersion_; // a copy of values that were checked when they were set: only the versions move
            ++to.alphamapVersion_;
        },
        [get](const TerrainData& d, WriteContext& ctx) { return FieldCodec<V>::Write(get(d), ctx); },
        [get, slot, name](TerrainData& d, const Json& j, ReadContext& ctx) {
            // A value the codec refuses keeps what the asset has, a bad element of a list takes 0; either is then
            // checked with the rest, as a good value is.
            V v = get(d);
            FieldCodec<V>::Read(v, j, ctx);
            d.StageRead(ctx, [&](Pending& p) {
                p.*slot = std::move(v);
                p.paths[name] = ctx.GetPath();
            });
        });
}

void TerrainData::RegisterType() {
    using Floats = std::vector<float>;
    using Layers = std::vector<AssetRef<TerrainLayer>>;
    auto t = TESS_REGISTER_TYPE(TerrainData, DataAsset, engine);
    AddStagedField<int>(
        t, "heightmapResolution", [](const TerrainData& d) { return d.resolution_; },
        [](TerrainData& d, int v) { d.resolution_ = v; }, &Pending::resolution);
    AddStagedField<Vector3>(
        t, "size", [](const TerrainData& d) { return d.size_; }, [](TerrainData& d, Vector3 v) { d.size_ = v; },
        &Pending::size);
    AddStagedField<Floats>(
        t, "heights", [](const TerrainData& d) { return d.heights_; },
        [](TerrainData& d, Floats v) { d.heights_ = std::move(v); }, &Pending::heights);
    AddStagedField<int>(
        t, "alphamapWidth", [](const TerrainData& d) { return d.alphamap_.width; },
        [](TerrainData& d, int v) { d.alphamap_.width = v; }, &Pending::alphamapWidth);
    AddStagedField<int>(
        t, "alphamapHeight", [](const TerrainData& d) { return d.alphamap_.height; },
        [](TerrainData& d, int v) { d.alphamap_.height = v; }, &Pending::alphamapHeight);
    AddStagedField<Floats>(
        t, "alphamaps", [](const TerrainData& d) { return d.alphamap_.weights; },
        [](TerrainData& d, Floats v) { d.alphamap_.weights = std::move(v); }, &Pending::alphamaps);
    // The layers are taken as read (a bad entry is reported by the reference and left empty); their number is
    // checked against the splat map with the rest.
    detail::AddFunctionField<Layers>(
        t, "terrainLayers",
        [](TerrainData& to, const TerrainData& from) {
            to.terrainLayers = from.terrainLayers;
            to.alphamap_.layers = from.alphamap_.layers;
            ++to.alphamapVersion_;
        },
        [](const TerrainData& d, WriteContext& ctx) { return FieldCodec<Layers>::Write(d.terrainLayers, ctx); },
        [](TerrainData& d, const Json& j, ReadContext& ctx) {
            FieldCodec<Layers>::Read(d.terrainLayers, j, ctx);
            d.StageRead(ctx, [&](Pending& p) { p.paths["terrainLayers"] = ctx.GetPath(); });
        });
}

} // namespace engine
