#pragma once
// Thins out the menu scene on weaker devices when it starts: tier 0 switches off the listed particle objects, the
// legacy animations and the UI and button animations; tier 1 only the particles and the legacy animations; tier
// 2 keeps everything.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

#include <vector>

namespace Quorvane {

class MainMenuQualityControler : public engine::Behaviour {
public:
    // Designer data. Components are held as behaviours, whatever their concrete kind; empty handles are skipped.
    /// Particle objects, deactivated below tier 2.
    std::vector<engine::Handle<engine::GameObject>> lowEndParticleSystemsToBeDisabled;
    /// Legacy animation components, disabled below tier 2.
    std::vector<engine::Handle<engine::Behaviour>> lowEndAnimationToBeDisabled;
    /// Image faders of the menu, disabled at tier 0.
    std::vector<engine::Handle<engine::Behaviour>> lowEndUiAnimationsToBeDisabled;
    /// Button animations of the menu, disabled at tier 0.
    std::vector<engine::Handle<engine::Behaviour>> lowEndButtonAnimationsToBeDisabled;

    /// Runs handleQuality.
    void Start() override;
    /// Applies the published tier (PlayerDataManager::QualityLevel) to the lists.
    void handleQuality();

    /// Registers the component and its designer fields.
    static void RegisterType();
};

} // namespace Quorvane
