#pragma once
// Rays collected during a frame and cast together once, at the end of the frame; their results are read in the
// next frame. Cheaper for many rays whose answer can wait a frame (line-of-sight checks of many enemies).

#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Engine;
class PhysicsWorld;

class RaycastBatch {
public:
    /// A batch run by `engine`'s world (made if needed). When the engine goes first the batch runs nothing more.
    explicit RaycastBatch(Engine& engine);
    ~RaycastBatch();
    RaycastBatch(const RaycastBatch&) = delete;
    RaycastBatch& operator=(const RaycastBatch&) = delete;

    /// Adds a ray for this frame's run (`direction` need not be unit length; `distance` in metres). Returns its
    /// index in the results the next frame reads.
    std::size_t Schedule(const Vector3& origin, const Vector3& direction, float distance,
                         std::uint32_t layerMask = LayerMask::kAll,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The results of the rays scheduled in the previous frame, in the order they were scheduled (the nearest hit
    /// of each, or nothing). The hit pointers stay valid until the end of the frame that reads them.
    const std::vector<std::optional<RaycastHit>>& Results() const { return results_; }
    /// Rays waiting for this frame's run.
    std::size_t PendingCount() const { return commands_.size(); }

    // --- used by the physics world ---
    /// Casts the waiting rays; their results replace the previous ones.
    void Execute(const PhysicsWorld& world);
    /// The world is going away: the batch no longer leaves it when destroyed.
    void Detach() { world_ = nullptr; }

private:
    struct Command {
        Vector3 origin;
        Vector3 direction;
        float distance;
        std::uint32_t layerMask;
        QueryTriggerInteraction triggers;
    };
    PhysicsWorld* world_ = nullptr;
    std::vector<Command> commands_;
    std::vector<std::optional<RaycastHit>> results_;
};

} // namespace engine
