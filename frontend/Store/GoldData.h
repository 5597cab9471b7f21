#pragma once
// The menu's gold counter: shows the player's gold total whenever it changes.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/graphics/Text.h"

#include <cstdint>

class GoldData : public engine::Behaviour {
public:
    engine::Handle<engine::Text> goldText; ///< designer-set
    std::int32_t tempGold = -1;            ///< the total last shown

    /// Shows the total as decimal text when it differs from the one last shown.
    void Update() override;
    /// Logs the gold total.
    void GetGoldPoints();
    /// A test button: adds a fixed 200 gold, whatever `Gold` says, and logs the new total.
    void SetGoldPoints(std::int32_t Gold);

    static constexpr std::int32_t kTestGold = 200;

    static void RegisterType();
};
