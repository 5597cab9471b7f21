/*
 * Spawns objects over time from jobs kept one per slot. SetJob fills a slot, and BeginSpawning
 * copies the jobs and starts a single routine on the host that runs them in slot order, each
 * finishing before the next begins. Since the run works on copies, a later SetJob takes effect at
 * the next BeginSpawning.
 */
#include "level/Spawning/AsyncSpawningObjects.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <array>

namespace Quorvane::AsyncSpawner {

// Delay is not a parameter and has to be set separately.
AsyncSpawningObjects::SpawnObjectType::SpawnObjectType(engine::GameObject* object, std::int32_t counter,
                                                       std::vector<engine::Handle<engine::Transform>> points)
    : Object(object), Counter(counter), SpawnPoints(std::move(points)) {}

engine::Routine AsyncSpawningObjects::SpawnObjectType::Spawning() const {
    // Copied into the frame, so the job may be rewritten while this one runs.
    const engine::Handle<engine::GameObject> object = Object;
    const std::vector<engine::Handle<engine::Transform>> points = SpawnPoints;
    // Each point is used at most once: a Counter of 5 with 3 points spawns 3 objects, and a
    // Counter of 0 or less spawns none.
    const int count = std::min<int>(Counter, static_cast<int>(points.size()));
    // Delay is in milliseconds: 250 becomes 0.25 seconds, and a negative value counts as 0.
    const float delay = static_cast<float>(std::max(Delay, 0)) / 1000.0f;
    for (int i = 0; i < count; ++i) {
        // Looked up again on every round, because the original may be destroyed during a wait.
        // That ends this job only; the following ones still run.
        const engine::GameObject* original = object.Get();
        if (!original) co_return;
        if (const engine::Transform* point = points[static_cast<std::size_t>(i)].Get())
            engine::GameObject::Instantiate(*original, point->GetPosition(), point->GetRotation());
        else
            engine::Log::Warning("AsyncSpawningObjects: spawn point {0} of '{1}' is missing; it is skipped.", i,
                                 original->GetName());
        co_await engine::WaitForSeconds(delay);
        // The extra frame keeps spawns in separate frames even with a delay of 0. Both waits also
        // follow a skipped point and the last spawn.
        co_await engine::NextFrame();
    }
}

void AsyncSpawningObjects::SetJob(SpawnType slot, SpawnObjectType job) {
    const auto index = static_cast<std::size_t>(slot);
    if (slot == SpawnType::None || index >= kSlotCount) return;
    // The list may be shorter than the number of slots, so it is grown before it is indexed.
    if (SpawnData.size() < kSlotCount) SpawnData.resize(kSlotCount);
    SpawnData[index].SpawnObjectData = std::move(job);
}

// The result points into SpawnData, so it must not be kept across a SetJob that grows the list.
const AsyncSpawningObjects::SpawnObjectType* AsyncSpawningObjects::GetJob(SpawnType slot) const {
    const auto index = static_cast<std::size_t>(slot);
    if (slot == SpawnType::None || index >= SpawnData.size()) return nullptr;
    return &SpawnData[index].SpawnObjectData;
}

namespace {

// The jobs are taken by value so that the routine's frame owns them; a reference would dangle once
// BeginSpawning returns.
engine::Routine RunJobs(std::vector<AsyncSpawningObjects::SpawnObjectType> jobs) {
    for (const AsyncSpawningObjects::SpawnObjectType& job : jobs)
        co_await job.Spawning();
}

} // namespace

engine::RoutineHandle AsyncSpawningObjects::BeginSpawning(engine::Behaviour& host) const {
    std::vector<SpawnObjectType> jobs;
    // Entries beyond kSlotCount are ignored, and a shorter list simply gives fewer jobs.
    for (std::size_t i = 0; i < SpawnData.size() && i < kSlotCount; ++i)
        jobs.push_back(SpawnData[i].SpawnObjectData);
    return host.StartRoutine(RunJobs(std::move(jobs)));
}

void AsyncSpawningObjects::SpawnObjectType::RegisterType() {
    auto t = TESS_REGISTER_TYPE(SpawnObjectType, engine::NoBase, Quorvane::AsyncSpawner::AsyncSpawningObjects);
    TESS_FIELD(t, Object);
    TESS_FIELD(t, Counter);
    TESS_FIELD(t, SpawnPoints);
    TESS_FIELD(t, Delay);
}

void AsyncSpawningObjects::AsyncSpawning::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AsyncSpawning, engine::NoBase, Quorvane::AsyncSpawner::AsyncSpawningObjects);
    TESS_FIELD(t, SpawnObjectType);
    TESS_FIELD(t, SpawnObjectData);
}

void AsyncSpawningObjects::RegisterType() {
    SpawnObjectType::RegisterType();
    AsyncSpawning::RegisterType();
    auto t = TESS_REGISTER_TYPE(AsyncSpawningObjects, engine::DataAsset, Quorvane::AsyncSpawner);
    TESS_FIELD(t, SpawnData);
    TESS_REGISTER_ENUM(AsyncSpawningObjects::SpawnType, None, Player, Barrel, SentryGun, AirDrop);
}

} // namespace Quorvane::AsyncSpawner
