/*
 * Queues rays as plain commands and casts them together in Execute, so the index Schedule returns
 * is the ray's slot in the next set of results.
 */
#include "platform/physics/RaycastBatch.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

RaycastBatch::RaycastBatch(Engine& engine) : world_(&engine.GetService<PhysicsWorld>()) {
    world_->AddBatch(*this);
}

RaycastBatch::~RaycastBatch() {
    // Detach clears the pointer when the world goes first, leaving nothing to unregister from.
    if (world_) world_->RemoveBatch(*this);
}

std::size_t RaycastBatch::Schedule(const Vector3& origin, const Vector3& direction, float distance,
                                   std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    commands_.push_back({origin, direction, distance, layerMask, triggers});
    return commands_.size() - 1;
}

void RaycastBatch::Execute(const PhysicsWorld& world) {
    // A plain loop in scheduling order: the same rays give the same results, every run.
    results_.clear();
    results_.reserve(commands_.size());
    for (const Command& c : commands_)
        results_.push_back(world.Raycast(c.origin, c.direction, c.distance, c.layerMask, c.triggers));
    // Emptied after the run, so the next ray scheduled gets index 0 again.
    commands_.clear();
}

} // namespace engine
