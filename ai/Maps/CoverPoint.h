#pragma once
// A place an enemy can take cover: where it stands (the point's position) and the cone, around the point's
// forward axis, from which it is shielded. An occupied point is not handed to a second enemy.

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace VeloranFPSRuntime::AIModules {

class CoverPoint {
public:
    /// Its position is where the enemy stands, its forward axis the direction the cover faces; never empty.
    engine::Handle<engine::Transform> point;
    /// Degrees: full width of the shielded cone.
    float angle = 90.0f;
    /// Taken by an enemy (or left so by the designer).
    bool isOccupied = false;

    /// True when `relative` lies within angle / 2 of the point's forward axis (the bound included).
    bool IsCover(const engine::Transform& relative) const;
    /// As IsCover, for a world position.
    bool IsCover(const engine::Vector3& position) const;

    engine::Transform* GetPoint() const { return point.Get(); }
    void SetPoint(engine::Transform* value) { point = engine::Handle<engine::Transform>(value); }
    float GetForwardTolerance() const { return angle; }
    void SetForwardTolerance(float value) { angle = value; }
    /// Occupied, unless the enemy that took it is gone (destroyed holders free their points).
    bool IsOccupied() const;
    /// Sets the flag; clearing it also forgets the holder.
    void IsOccupied(bool value);

    /// Marks the point occupied by `holder` (the enemy's object).
    void Occupy(engine::GameObject& holder);
    /// The enemy's object that took the point, or nullptr (none, designer-set, or destroyed).
    engine::GameObject* GetHolder() const { return holder.Get(); }
    /// True when `object` is the enemy holding the point.
    bool IsHeldBy(const engine::GameObject& object) const { return holder.Get() == &object; }

    static void RegisterType();

private:
    engine::Handle<engine::GameObject> holder;
    bool held = false; // taken through Occupy (so a destroyed holder frees it)
};

} // namespace VeloranFPSRuntime::AIModules
