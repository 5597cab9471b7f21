/*
 * Checks the build settings and converts the agent's sizes from metres to whole voxels. Validate
 * must pass before the conversions are used, because they divide by the cell sizes and cast to int
 * without checks of their own. Each conversion rounds toward the cautious side: more headroom, a
 * lower step, a wider wall gap.
 */
#include "platform/navigation/NavMeshBuildSettings.h"

#include "platform/core/TypeRegistry.h"

#include <cmath>
#include <sstream>

namespace engine {

namespace {
// Quotients such as 0.4 / 0.1 land a hair below the whole number in floats; this keeps them on it.
constexpr float kCellRounding = 1e-4f;

std::string Problem(std::string_view source, const char* field, double value, const char* rule) {
    std::ostringstream s;
    s << source << ": NavMeshBuildSettings." << field << " is " << value << "; it " << rule;
    return s.str();
}
} // namespace

std::optional<std::string> NavMeshBuildSettings::Validate(std::string_view source) const {
    struct Positive {
        const char* name;
        float value;
    };
    // Written as a negated comparison so that NaN is refused too; infinity needs the separate
    // isfinite test. The cell sizes are checked here, before anything divides by them.
    for (const Positive& f :
         {Positive{"agentHeight", agentHeight}, Positive{"cellSize", cellSize}, Positive{"cellHeight", cellHeight}})
        if (!(f.value > 0.0f) || !std::isfinite(f.value)) return Problem(source, f.name, f.value, "must be above 0");
    struct NonNegative {
        const char* name;
        float value;
    };
    for (const NonNegative& f :
         {NonNegative{"agentRadius", agentRadius}, NonNegative{"agentClimb", agentClimb},
          NonNegative{"minRegionArea", minRegionArea}, NonNegative{"mergeRegionArea", mergeRegionArea},
          NonNegative{"edgeMaxLength", edgeMaxLength}, NonNegative{"edgeMaxError", edgeMaxError},
          NonNegative{"detailSampleDistance", detailSampleDistance},
          NonNegative{"detailSampleMaxError", detailSampleMaxError}})
        if (!(f.value >= 0.0f) || !std::isfinite(f.value)) return Problem(source, f.name, f.value, "must be 0 or more");
    if (!(maxSlope >= 0.0f && maxSlope < 90.0f))
        return Problem(source, "maxSlope", maxSlope, "must be at least 0 and below 90 degrees");
    // Three corners make the smallest polygon, and six is the most Detour stores in one.
    if (maxVertsPerPolygon < 3 || maxVertsPerPolygon > 6)
        return Problem(source, "maxVertsPerPolygon", maxVertsPerPolygon, "must be 3 to 6");
    if (tileSize != 0 && (tileSize < 16 || tileSize > 4096))
        return Problem(source, "tileSize", tileSize, "must be 0 (one tile) or 16 to 4096 cells");
    // The sizes in cells are whole numbers; a ratio past this is no size a build can use.
    constexpr float kMaxCells = 1.0e6f;
    // Comes before the call to WalkableHeightCells, since casting a float too large for int is
    // undefined. A quotient that overflows to infinity fails the comparison as well.
    if (!(agentHeight / cellHeight <= kMaxCells) || !(agentClimb / cellHeight <= kMaxCells) ||
        !(agentRadius / cellSize <= kMaxCells))
        return Problem(source, "cellSize", cellSize, "and cellHeight make the agent more than a million cells");
    // Counts after rounding up: 0.25 m at 0.1 m cells gives 3 and passes, 0.2 m gives 2 and is
    // refused.
    if (WalkableHeightCells() < 3)
        return Problem(source, "agentHeight", agentHeight, "must span at least 3 cells of cellHeight");
    return std::nullopt;
}

int NavMeshBuildSettings::WalkableHeightCells() const {
    // 1.85 / 0.1 = 18.5 becomes 19 cells, while 2.0 / 0.1 stays at 20.
    return static_cast<int>(std::ceil(agentHeight / cellHeight - kCellRounding));
}

int NavMeshBuildSettings::WalkableClimbCells() const {
    // 0.45 / 0.1 = 4.5 becomes 4 cells, so no step above agentClimb is let through by rounding.
    return static_cast<int>(std::floor(agentClimb / cellHeight + kCellRounding));
}

int NavMeshBuildSettings::WalkableRadiusCells() const {
    // 0.6 / 0.25 = 2.4 becomes 3 cells, a clearance of 0.75 m.
    return static_cast<int>(std::ceil(agentRadius / cellSize - kCellRounding));
}

void NavMeshBuildSettings::RegisterType() {
    auto t = TESS_REGISTER_TYPE(NavMeshBuildSettings, NoBase, engine);
    TESS_FIELD(t, agentRadius);
    TESS_FIELD(t, agentHeight);
    TESS_FIELD(t, agentClimb);
    TESS_FIELD(t, maxSlope);
    TESS_FIELD(t, cellSize);
    TESS_FIELD(t, cellHeight);
    TESS_FIELD(t, minRegionArea);
    TESS_FIELD(t, mergeRegionArea);
    TESS_FIELD(t, edgeMaxLength);
    TESS_FIELD(t, edgeMaxError);
    TESS_FIELD(t, maxVertsPerPolygon);
    TESS_FIELD(t, detailSampleDistance);
    TESS_FIELD(t, detailSampleMaxError);
    TESS_FIELD(t, tileSize);
}

} // namespace engine
