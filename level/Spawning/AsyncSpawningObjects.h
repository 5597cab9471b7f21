#pragma once
// The sequential spawner: a shared data asset of four jobs in fixed slots (player, barrels, sentry guns, air drops)
// that the level manager rewrites for every level. BeginSpawning runs the jobs of slots 0 to 3 in order, each
// finishing before the next starts; a job places its template at each of its points in order, Delay milliseconds
// and then a frame apart. The asset owns no routine itself: it runs on the behaviour that starts it.

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/serialization/DataAsset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Behaviour;
class GameObject;
class Transform;
} // namespace engine

namespace Quorvane::AsyncSpawner {

class AsyncSpawningObjects : public engine::DataAsset {
public:
    /// The job slots: slot k of SpawnData holds the job of type k.
    enum class SpawnType : std::int32_t { None = -1, Player = 0, Barrel = 1, SentryGun = 2, AirDrop = 3 };
    static constexpr int kSlotCount = 4;

    /// One job: `Counter` copies of `Object`, one at each of the first `Counter` points.
    class SpawnObjectType {
    public:
        engine::Handle<engine::GameObject> Object;
        std::int32_t Counter = 0;
        std::vector<engine::Handle<engine::Transform>> SpawnPoints;
        std::int32_t Delay = 100; ///< milliseconds after each copy (then one frame)

        SpawnObjectType() = default;
        SpawnObjectType(engine::GameObject* object, std::int32_t counter,
                        std::vector<engine::Handle<engine::Transform>> points);

        /// The job as a routine: each copy at its point's position and rotation, then Delay ms, then a frame. A
        /// point that is gone (or missing) is skipped with a warning; no template spawns nothing.
        engine::Routine Spawning() const;

        static void RegisterType();
    };

    /// One slot: a label and its job.
    class AsyncSpawning {
    public:
        std::string SpawnObjectType = "ObjectType";
        AsyncSpawningObjects::SpawnObjectType SpawnObjectData;

        static void RegisterType();
    };

    std::vector<AsyncSpawning> SpawnData;

    /// Replaces the job of `slot` (growing SpawnData to the four slots when shorter).
    void SetJob(SpawnType slot, SpawnObjectType job);
    /// The job of `slot`, or nullptr when SpawnData does not reach it.
    const SpawnObjectType* GetJob(SpawnType slot) const;

    /// Starts the jobs of slots 0 to 3, one after another, as a routine of `host` (the level manager). The jobs
    /// are copied when it starts, so a later rewrite does not change a run under way.
    engine::RoutineHandle BeginSpawning(engine::Behaviour& host) const;

    static void RegisterType();
};

} // namespace Quorvane::AsyncSpawner
