/*
 * Keeps a square grid of height samples and turns it into a Bullet height field. Data set from
 * code comes through SetHeights, data from files through StageRead and ApplyPending; both check it
 * with HeightsProblem and store it with Assign, which also refreshes the height range and the
 * version. The fields of a file arrive one by one but are only valid together, so they wait in
 * pending_ until they can be judged as a set.
 */
#include "platform/physics/TerrainCollider.h"

#include "platform/core/FunctionField.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/detail/ColliderState.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace engine {

// Returns the first problem found; a null field means the data is fine. The resolution is tested
// first because the expected count is computed from it, and a negative one would turn into a huge
// unsigned number.
TerrainCollider::Problem TerrainCollider::HeightsProblem(int resolution, const Vector3& size,
                                                         const std::vector<float>& heights) {
    if (resolution < 2) return {"resolution", Log::Format("resolution {0} is below 2", resolution)};
    // Asks for the good case and negates it, so a NaN in any component is rejected as well.
    if (!(size.x > 0.0f && size.z > 0.0f && size.y >= 0.0f))
        return {"size", Log::Format("size {0} needs x and z above 0 and y 0 or more", size)};
    // Widened before multiplying, since 50000 * 50000 does not fit a 32-bit int. A resolution of 3
    // needs 9 values.
    const std::size_t expected = static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution);
    if (heights.size() != expected)
        return {"heights",
                Log::Format("heights has {0} values, resolution {1} needs {2}", heights.size(), resolution, expected)};
    // A single infinite or NaN sample would spoil the lowest and highest heights that Assign
    // derives for the whole shape.
    for (std::size_t i = 0; i < heights.size(); ++i)
        if (!std::isfinite(heights[i])) return {"heights", Log::Format("heights[{0}] is not a number", i)};
    return {};
}

bool TerrainCollider::SetHeights(int resolution, const Vector3& size, std::vector<float> heights) {
    if (const Problem problem = HeightsProblem(resolution, size, heights); problem.field) {
        Log::Error("TerrainCollider on '{0}': {1}; the terrain is unchanged.", GetGameObject().GetName(),
                   problem.message);
        return false;
    }
    Assign(resolution, size, std::move(heights));
    return true;
}

void TerrainCollider::Assign(int resolution, const Vector3& size, std::vector<float> heights) {
    resolution_ = resolution;
    size_ = size;
    heights_ = std::move(heights);
    // On an empty range minmax_element returns the end iterator, which must not be dereferenced.
    if (heights_.empty()) {
        minHeight_ = maxHeight_ = 0.0f;
    } else {
        const auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
        minHeight_ = *lo;
        maxHeight_ = *hi;
    }
    ++version_;
}

// Heights are multiplied by size.y: size (100, 20, 100) with samples from 0.2 to 0.6 gives the
// centre (50, 8, 50).
Vector3 TerrainCollider::GetShapeCenter() const {
    // Bullet centres a height field on its bounds; the grid's corner sits at the object's origin.
    return {size_.x * 0.5f, (minHeight_ + maxHeight_) * 0.5f * size_.y, size_.z * 0.5f};
}

void TerrainCollider::BuildShape(detail::ColliderState& state, const Vector3& scale) const {
    // A terrain without a grid still gets a shape, one that collides with nothing. This also keeps
    // the cell count below from being 0.
    if (resolution_ < 2) {
        state.shape = std::make_unique<btEmptyShape>();
        return;
    }
    // Bullet keeps a pointer to the samples instead of copying them, so the state holds its own
    // copy next to the shape. Later changes to heights_ then cannot pull the memory from under a
    // shape in use.
    state.heightData = heights_;
    // The 1 selects y as the up axis.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(resolution_, resolution_, state.heightData.data(),
                                                             minHeight_, maxHeight_, 1, false);
    // Bullet's grid has a spacing of 1, so the size is divided by the cells between samples: 5
    // samples make 4 cells, and a size of 100 gives 25 m per cell.
    const float cells = static_cast<float>(resolution_ - 1);
    shape->setLocalScaling(btVector3(size_.x / cells * scale.x, size_.y * scale.y, size_.z / cells * scale.z));
    state.shape = std::move(shape);
}

Vector3 TerrainCollider::ClosestPoint(const Vector3& position) const {
    // Works on the bounds, not the surface: a point inside the box but above a valley comes back
    // unchanged.
    return GetBounds().ClosestPoint(position);
}

// ---------------------------------------------------------------- files

template <class Stage> void TerrainCollider::StageRead(ReadContext& ctx, Stage stage) {
    // The first field to arrive creates the holder and schedules the single ApplyPending; the
    // others only add their value to it.
    const bool first = !pending_;
    if (first) pending_ = std::make_unique<PendingHeights>();
    stage(*pending_);
    // Scheduled after staging: a context without a whole file to wait for runs the callback at once.
    if (first) ctx.AfterRead([this, &ctx] { ApplyPending(ctx); });
}

void TerrainCollider::ApplyPending(ReadContext& ctx) {
    // Taken out first, so pending_ is empty again whichever way this returns and a later read
    // starts afresh.
    const std::unique_ptr<PendingHeights> p = std::move(pending_);
    if (!p) return;
    // Fields the file left out keep their current values, and the mix is checked as a whole. The
    // heights are copied, not moved, from heights_, so a rejected read leaves the terrain intact.
    const int resolution = p->resolution.value_or(resolution_);
    const Vector3 size = p->size.value_or(size_);
    std::vector<float> heights = p->heights ? std::move(*p->heights) : heights_;
    // Has to come before the check, which rejects any resolution below 2.
    if (resolution == 0 && heights.empty()) { // no terrain, as written for a new collider
        Assign(0, size, {});
        return;
    }
    if (const Problem problem = HeightsProblem(resolution, size, heights); problem.field) {
        const std::string_view field = problem.field;
        const std::string* path = field == "resolution" ? &p->resolutionPath
                                  : field == "size"     ? &p->sizePath
                                                        : &p->heightsPath;
        // A value the file left out cannot be at fault on its own: name the first one the file gave.
        for (const std::string* given :
             std::initializer_list<const std::string*>{path, &p->resolutionPath, &p->sizePath, &p->heightsPath})
            if (!given->empty()) {
                // If a file gives only resolution 3 while 4 heights are stored, the problem is in
                // "heights", whose path is empty, so the error is reported at the resolution.
                path = given;
                break;
            }
        ctx.ErrorAt(*path, problem.message + "; the terrain is unchanged");
        return;
    }
    Assign(resolution, size, std::move(heights));
}

// The fields are read through functions because assigning one directly, such as a new resolution,
// would leave it at odds with the heights still stored.
void TerrainCollider::RegisterType() {
    auto t = TESS_REGISTER_TYPE(TerrainCollider, Collider, engine);
    using Heights = std::vector<float>;
    // A copy takes values SetHeights already accepted, so they are not checked again; the version moves so that a
    // collider already in the world rebuilds its shape.
    detail::AddFunctionField<int>(
        t, "resolution",
        [](TerrainCollider& to, const TerrainCollider& from) {
            to.resolution_ = from.resolution_;
            ++to.version_;
        },
        [](const TerrainCollider& c, WriteContext& ctx) { return FieldCodec<int>::Write(c.resolution_, ctx); },
        [](TerrainCollider& c, const Json& j, ReadContext& ctx) {
            int v = c.resolution_;
            FieldCodec<int>::Read(v, j, ctx);
            c.StageRead(ctx, [&](PendingHeights& p) {
                p.resolution = v;
                // Recorded while this field is being read, since ApplyPending may run after the
                // context has moved on.
                p.resolutionPath = ctx.GetPath();
            });
        });
    detail::AddFunctionField<Vector3>(
        t, "size",
        [](TerrainCollider& to, const TerrainCollider& from) {
            to.size_ = from.size_;
            ++to.version_;
        },
        [](const TerrainCollider& c, WriteContext& ctx) { return FieldCodec<Vector3>::Write(c.size_, ctx); },
        [](TerrainCollider& c, const Json& j, ReadContext& ctx) {
            Vector3 v = c.size_;
            FieldCodec<Vector3>::Read(v, j, ctx);
            c.StageRead(ctx, [&](PendingHeights& p) {
                p.size = v;
                p.sizePath = ctx.GetPath();
            });
        });
    detail::AddFunctionField<Heights>(
        t, "heights",
        [](TerrainCollider& to, const TerrainCollider& from) {
            to.heights_ = from.heights_;
            to.minHeight_ = from.minHeight_; // derived from the heights: the shape and its centre use them
            to.maxHeight_ = from.maxHeight_;
            ++to.version_;
        },
        [](const TerrainCollider& c, WriteContext& ctx) { return FieldCodec<Heights>::Write(c.heights_, ctx); },
        [](TerrainCollider& c, const Json& j, ReadContext& ctx) {
            Heights v = c.heights_;
            FieldCodec<Heights>::Read(v, j, ctx);
            c.StageRead(ctx, [&](PendingHeights& p) {
                // StageRead runs this lambda before it returns, so v still exists and can give up
                // its buffer.
                p.heights = std::move(v);
                p.heightsPath = ctx.GetPath();
            });
        });
}

} // namespace engine
