#pragma once
// Designers' helpers around the reward pop-up, used by no logic: a text holder and a list of pop-up texts and
// pictures.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/serialization/DataAsset.h"
#include "platform/ui/graphics/Sprite.h"
#include "platform/ui/graphics/Text.h"

#include <string>
#include <vector>

namespace Quorvane {

/// A text holder.
class AcknowledgeText : public engine::Behaviour {
public:
    engine::Handle<engine::Text> RewardText;

    /// RewardText shows `text` (nothing without one).
    void ShowText(const std::string& text);

    static void RegisterType();
};

/// One entry of the pop-up texts.
struct AcknwledegementEntry {
    std::string acknowledegementDescriptionText;
    std::string acknowledegementRewardText;
    engine::Sprite acknowledegementSprite;

    static void RegisterType();
};

/// A list of pop-up texts and pictures (designer data).
class AcknwledegementModule : public engine::DataAsset {
public:
    std::vector<AcknwledegementEntry> entries;

    static void RegisterType();
};

} // namespace Quorvane
