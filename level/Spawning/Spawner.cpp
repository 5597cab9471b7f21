/*
 * Places copies of three prefabs at designer-set markers, one kind per frame, and can later move
 * the markers to where the copies are now. PlaceAll fills each result list in the order of its
 * marker list, and FollowMade relies on that shared index to pair them again. Until the routine
 * has reached a kind, its list holds nothing from this run.
 */
#include "level/Spawning/Spawner.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace Quorvane {

namespace {

/// A copy of `prefab` at every position (unrotated), in order; a missing position makes nothing in its slot.
std::vector<engine::Handle<engine::GameObject>> PlaceAll(const engine::Handle<engine::GameObject>& prefab,
                                                         const std::vector<engine::Handle<engine::Transform>>& at) {
    std::vector<engine::Handle<engine::GameObject>> made;
    const engine::GameObject* original = prefab.Get();
    // Without a prefab the list comes back empty rather than full of empty handles, so it can be
    // shorter than `at`.
    if (!original) return made;
    for (const engine::Handle<engine::Transform>& p : at) {
        const engine::Transform* t = p.Get();
        // A missing position still adds an empty handle; skipping it would shift every later
        // object onto the wrong marker.
        made.emplace_back(
            t ? engine::GameObject::Instantiate(*original, t->GetPosition(), engine::Quaternion::Identity()) : nullptr);
    }
    return made;
}

void FollowMade(const std::vector<engine::Handle<engine::Transform>>& markers,
                const std::vector<engine::Handle<engine::GameObject>>& made) {
    // Both bounds are checked because `made` is empty when the prefab is unset or its frame has
    // not come yet.
    for (std::size_t i = 0; i < markers.size() && i < made.size(); ++i)
        if (engine::Transform* marker = markers[i].Get())
            if (const engine::GameObject* object = made[i].Get())
                marker->SetPosition(object->GetTransform().GetPosition());
}

} // namespace

void Spawner::Start() {
    StartRoutine(InstantiateObjects());
}

engine::Routine Spawner::InstantiateObjects() {
    // The assignment replaces the list; objects from an earlier run would stay in the scene, no
    // longer tracked here.
    barrels = PlaceAll(barrelPrefab, barrelsPositions);
    co_await engine::NextFrame();
    sentrys = PlaceAll(sentryPrefab, sentryPositions);
    co_await engine::NextFrame();
    airDrops = PlaceAll(airDropPrefab, airDropsPositions);
}

void Spawner::UpdatePrefabe() {
    FollowMade(barrelsPositions, barrels);
    FollowMade(sentryPositions, sentrys);
    FollowMade(airDropsPositions, airDrops);
}

void Spawner::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Spawner, engine::Behaviour, Quorvane);
    TESS_FIELD(t, UpdatePrefabeString);
    TESS_FIELD(t, barrelPrefab);
    TESS_FIELD(t, sentryPrefab);
    TESS_FIELD(t, airDropPrefab);
    TESS_FIELD(t, barrelsPositions);
    TESS_FIELD(t, sentryPositions);
    TESS_FIELD(t, airDropsPositions);
    TESS_FIELD(t, barrels);
    TESS_FIELD(t, sentrys);
    TESS_FIELD(t, airDrops);
    TESS_METHOD(t, UpdatePrefabe);
}

} // namespace Quorvane
