#pragma once
// What an enemy's vision answers: the targets seen at its last check, picks among them, and its two reports.

#include "platform/core/Event.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Transform;
template <class T> class Handle;
} // namespace engine

namespace VeloranFPSRuntime::AIModules {

/// How a behaviour picks among the visible targets.
enum class TargetSelection : std::int32_t { First = 0, Nearest = 1, Distant = 2, NearestRadius = 3 };

class IVisionTarget {
public:
    virtual ~IVisionTarget() = default;
    /// The targets seen at the last check, in the order found (destroyed ones read empty).
    virtual const std::vector<engine::Handle<engine::Transform>>& GetVisibleTargets() const = 0;
    /// The first live entry, or nullptr.
    virtual engine::Transform* GetFirstTarget() const = 0;
    /// The entry nearest on the ground plane (x and z) to the vision's object, the first on ties; or nullptr.
    virtual engine::Transform* GetNearestTarget() const = 0;
    /// The entry farthest on the ground plane, the first on ties; or nullptr.
    virtual engine::Transform* GetDistantTarget() const = 0;
};

class IVisionCallback {
public:
    virtual ~IVisionCallback() = default;
    /// `handler` is called with each visible target at every check.
    virtual engine::SubscriptionId AddTargetBecomeVisible(std::function<void(engine::Transform*)> handler) = 0;
    virtual bool RemoveTargetBecomeVisible(engine::SubscriptionId id) = 0;
    /// `handler` is called once when the last visible target is lost.
    virtual engine::SubscriptionId AddTargetsBecomeInvisible(std::function<void()> handler) = 0;
    virtual bool RemoveTargetsBecomeInvisible(engine::SubscriptionId id) = 0;
};

} // namespace VeloranFPSRuntime::AIModules
