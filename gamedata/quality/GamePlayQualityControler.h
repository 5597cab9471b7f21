#pragma once
// Thins out the gameplay scene on weaker devices when it starts: tier 0 deactivates the low-end list, tier 1 the
// medium-end list, tier 2 keeps everything. Each tier has its own list: tier 0 does not also remove the medium one.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

#include <vector>

namespace Quorvane {

class GamePlayQualityControler : public engine::Behaviour {
public:
    /// Objects deactivated at tier 0 (designer data; empty handles are skipped).
    std::vector<engine::Handle<engine::GameObject>> lowEndGameObjectsToBeDisabled;
    /// Objects deactivated at tier 1 (designer data; empty handles are skipped).
    std::vector<engine::Handle<engine::GameObject>> mediumEndGameObjectsToBeDisabled;

    /// Runs handleQuality.
    void Start() override;
    /// Applies the published tier (PlayerDataManager::QualityLevel) to the lists.
    void handleQuality();

    /// Registers the component and its designer fields.
    static void RegisterType();
};

} // namespace Quorvane
