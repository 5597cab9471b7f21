#pragma once
// Vision over a fixed set of candidates: given by the designer, or every object carrying targetTag when the
// component wakes (looked up once). Distance does not limit it.

#include "ai/Vision/FieldOfView.h"

#include <string>

namespace VeloranFPSRuntime::AIModules {

class FixedFieldOfView : public FieldOfView {
public:
    enum class TargetInitialization : std::int32_t { Manual = 0, ByTag = 1 };

    TargetInitialization targetInitialization = TargetInitialization::Manual;
    /// The candidates, tested in this order.
    std::vector<engine::Handle<engine::Transform>> targets;
    /// The candidates' tag for ByTag.
    std::string targetTag;

    TargetInitialization GetTargetInitialization() const { return targetInitialization; }
    void SetTargetInitialization(TargetInitialization value) { targetInitialization = value; }
    const std::string& GetSearchTargetFormat() const { return targetTag; }
    void SetSearchTargetFormat(std::string tag) { targetTag = std::move(tag); }

    /// With ByTag, takes the tagged objects' transforms; then as the base.
    void Awake() override;

    static void RegisterType();

protected:
    void GatherCandidates(std::vector<Candidate>& out) override;
    bool StartsSeen() const override { return true; }
};

} // namespace VeloranFPSRuntime::AIModules
