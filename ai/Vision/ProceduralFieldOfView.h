#pragma once
// Vision over whatever colliders on cullingLayer lie within viewRadius of the eye at each check: each collider's
// bounds centre is where its line of sight ends, and its transform is what is seen (a body with several colliders
// in range is seen once per collider). Its obstacle mask must leave out the targets' own layers, or a target's
// collider hides itself.

#include "ai/Vision/FieldOfView.h"

namespace VeloranFPSRuntime::AIModules {

class ProceduralFieldOfView : public FieldOfView {
public:
    /// Layers whose colliders are candidates.
    std::uint32_t cullingLayer = 1u;

    ProceduralFieldOfView() {
        viewAngle = 140.0f;
        obstacleLayer = 0xFFFFFFFFu;
    }

    std::uint32_t GetCullingLayer() const { return cullingLayer; }
    void SetCullingLayer(std::uint32_t value) { cullingLayer = value; }

    static void RegisterType();

protected:
    void GatherCandidates(std::vector<Candidate>& out) override;
    bool StartsSeen() const override { return false; }
};

} // namespace VeloranFPSRuntime::AIModules
