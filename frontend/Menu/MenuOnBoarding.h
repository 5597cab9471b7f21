#pragma once
// The first-game guidance's steps, a data asset. Changes last until the process ends and are never saved: every
// process starts with the values stored in the asset file.

#include "frontend/Menu/Panels.h"

#include "platform/serialization/DataAsset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvane {

/// One guidance step.
struct PanelData {
    std::string Name;                   ///< designer label
    Panels CurrentPanel = Panels::None; ///< designer label
    bool isClicked = false;             ///< the step has been done

    /// Registers the record's fields.
    static void RegisterType();
};

class MenuOnBoarding : public engine::DataAsset {
public:
    std::int32_t ProgressCounter = 0;   ///< index of the current step
    std::vector<PanelData> OnBoarding;  ///< the steps in order
    bool IsTutorialCompleted = false;   ///< the guidance is over
    bool IsScreenFlowCompleted = false; ///< false once the guidance manager is created; nothing else reads it

    /// Clears isClicked of every step.
    void ResetScript();
    /// True when step `index` exists and is done.
    bool IsStepDone(std::int32_t index) const;

    /// Registers the asset type and its fields.
    static void RegisterType();
};

} // namespace Quorvane
