#pragma once
// An enemy's vision: while enabled it checks every searchRate seconds (starting at once) which candidates lie
// strictly inside its view cone and have a clear line from its eye (a physics line cast against obstacleLayer),
// keeps them as the visible targets, raises OnTargetBecomeVisible for each and OnTargetsBecomeInvisible once
// when the last one is lost. The two forms differ in where candidates come from: a fixed set (FixedFieldOfView)
// or a sphere overlap at each check (ProceduralFieldOfView).

#include "ai/Vision/VisionInterfaces.h"

#include "foundation/Coroutines/CoroutineObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VeloranFPSRuntime::AIModules {

class FieldOfView : public engine::Behaviour, public IVisionTarget, public IVisionCallback {
public:
    /// Degrees: full width of the view cone.
    float viewAngle = 120.0f;
    /// Metres: the procedural form's overlap radius (kept, but not a limit of the fixed form).
    float viewRadius = 10.0f;
    /// Layers whose colliders hide a target.
    std::uint32_t obstacleLayer = 1u;
    /// Metres: eye height above the object's origin, along its up axis (used when above 0).
    float heightOffset = 0.0f;
    /// Seconds between checks.
    float searchRate = 0.25f;

    /// Raised with each visible target at every check.
    engine::Event<engine::Transform*> OnTargetBecomeVisible;
    /// Raised once when the last visible target is lost.
    engine::Event<> OnTargetsBecomeInvisible;

    const std::vector<engine::Handle<engine::Transform>>& GetVisibleTargets() const override { return VisibleTargets; }
    engine::Transform* GetFirstTarget() const override;
    engine::Transform* GetNearestTarget() const override;
    engine::Transform* GetDistantTarget() const override;
    /// The target `selection` picks (NearestRadius picks the nearest).
    engine::Transform* GetTarget(TargetSelection selection) const;

    engine::SubscriptionId AddTargetBecomeVisible(std::function<void(engine::Transform*)> handler) override {
        return OnTargetBecomeVisible.Add(std::move(handler));
    }
    bool RemoveTargetBecomeVisible(engine::SubscriptionId id) override { return OnTargetBecomeVisible.Remove(id); }
    engine::SubscriptionId AddTargetsBecomeInvisible(std::function<void()> handler) override {
        return OnTargetsBecomeInvisible.Add(std::move(handler));
    }
    bool RemoveTargetsBecomeInvisible(engine::SubscriptionId id) override {
        return OnTargetsBecomeInvisible.Remove(id);
    }

    /// The eye: the object's position, raised along its up axis by heightOffset when that is above 0.
    engine::Vector3 GetOriginPosition() const;
    /// True when `point` lies strictly inside the view cone and nothing on obstacleLayer lies between the eye and
    /// it.
    bool CanSee(const engine::Vector3& point) const;
    /// Runs one check now (the routine calls it every searchRate seconds).
    void Check();

    float GetViewAngle() const { return viewAngle; }
    void SetViewAngle(float value) { viewAngle = value; }
    float GetViewRadius() const { return viewRadius; }
    void SetViewRadius(float value) { viewRadius = value; }
    std::uint32_t GetObstacleLayer() const { return obstacleLayer; }
    void SetObstacleLayer(std::uint32_t value) { obstacleLayer = value; }
    float GetHeightOffset() const { return heightOffset; }
    void SetHeightOffset(float value) { heightOffset = value; }
    float GetSearchRate() const { return searchRate; }
    void SetSearchRate(float value) { searchRate = value; }

    void Awake() override;
    /// Starts the check routine.
    void OnEnable() override;
    /// Stops the check routine.
    void OnDisable() override;

    static void RegisterType();

protected:
    /// One candidate of a check: what is reported and where its line of sight ends.
    struct Candidate {
        engine::Transform* transform = nullptr;
        engine::Vector3 position;
    };
    /// The candidates of one check, in the order they are tested.
    virtual void GatherCandidates(std::vector<Candidate>& out) = 0;
    /// Whether the "some target was seen" flag is set when the routine starts (the fixed form then reports the
    /// loss at its first check when nothing is visible).
    virtual bool StartsSeen() const = 0;

    std::vector<engine::Handle<engine::Transform>> VisibleTargets;

private:
    engine::Routine SearchRoutine();

    std::unique_ptr<CoreModules::Coroutines::CoroutineObject<>> searchCoroutine;
    std::vector<Candidate> candidates_;
    bool seen_ = false;
};

} // namespace VeloranFPSRuntime::AIModules
