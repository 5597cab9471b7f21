#pragma once
// A stand-alone scene spawner at fixed points: when it starts it places a barrel at every barrel position, the
// next frame a sentry gun at every sentry position, the frame after an air drop at every air-drop position (all
// unrotated), and keeps what it made. Its editor command UpdatePrefabe moves each position marker to the object
// made for it.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Quorvane {

class Spawner : public engine::Behaviour {
public:
    std::string UpdatePrefabeString = "Context Menu"; ///< the label of the editor command
    engine::Handle<engine::GameObject> barrelPrefab;
    engine::Handle<engine::GameObject> sentryPrefab;
    engine::Handle<engine::GameObject> airDropPrefab;
    std::vector<engine::Handle<engine::Transform>> barrelsPositions;
    std::vector<engine::Handle<engine::Transform>> sentryPositions;
    std::vector<engine::Handle<engine::Transform>> airDropsPositions;
    std::vector<engine::Handle<engine::GameObject>> barrels; ///< made, by index of barrelsPositions
    std::vector<engine::Handle<engine::GameObject>> sentrys;
    std::vector<engine::Handle<engine::GameObject>> airDrops;

    /// Starts InstantiateObjects.
    void Start() override;
    /// Barrels, a frame, sentry guns, a frame, air drops.
    engine::Routine InstantiateObjects();
    /// Moves every position marker to the position of the object made for it (barrels, sentry guns, air drops,
    /// by index; a marker without an object stays).
    void UpdatePrefabe();

    const std::vector<engine::Handle<engine::GameObject>>& GetInstantiatedBarrels() const { return barrels; }
    const std::vector<engine::Handle<engine::GameObject>>& GetInstantiatedSentries() const { return sentrys; }
    const std::vector<engine::Handle<engine::GameObject>>& GetInstantiatedAirDrops() const { return airDrops; }
    const std::vector<engine::Handle<engine::Transform>>& GetBarrelsPositions() const { return barrelsPositions; }
    const std::vector<engine::Handle<engine::Transform>>& GetSentriesPositions() const { return sentryPositions; }
    const std::vector<engine::Handle<engine::Transform>>& GetAirDropsPositions() const { return airDropsPositions; }

    static void RegisterType();
};

} // namespace Quorvane
