/*
 * Turns the layer names into a mask, a name list and numbered labels. The mask asks the layer
 * table on each call, while both lists are built on first use and then shared by reference.
 */
#include "foundation/Constants/LNC.h"

#include "foundation/Constants/LayerTable.h"

#include "platform/log/Log.h"

namespace VeloranFPSRuntime::CoreModules {

namespace {
constexpr int kFirstLayerNumber = 21;
}

// With Player at 21 only bit 21 is clear; a table without that name gives mask 0, so every bit is
// set.
std::int32_t LNC::IgnorePlayer() {
    // Read from the table on each call: it is loaded at start-up, and a value kept from before would be wrong.
    return static_cast<std::int32_t>(~LayerTable::GetMask({Player}));
}

const std::array<std::string, 6>& LNC::AllLayers() {
    static const std::array<std::string, 6> names{std::string(Player),  std::string(Weapon),
                                                  std::string(AI),      std::string(AIFriendly),
                                                  std::string(AIEnemy), std::string(RemoteBody)};
    return names;
}

const std::array<std::string, 6>& LNC::LayersWithIndex() {
    static const std::array<std::string, 6> texts = [] {
        std::array<std::string, 6> out;
        // Numbers follow the position and are not looked up: i = 2 gives 21 + 2, so "AI: 23".
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = LayerIndex(kFirstLayerNumber + static_cast<int>(i), AllLayers()[i]);
        return out;
    }();
    return texts;
}

std::string LNC::LayerIndex(int index, std::string_view layer) {
    return engine::Log::Format("{0}: {1}", layer, index);
}

} // namespace VeloranFPSRuntime::CoreModules
