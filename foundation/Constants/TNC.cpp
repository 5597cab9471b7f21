/*
 * Builds one array of the tag texts on the first call and returns that same array by reference
 * from then on.
 */
#include "foundation/Constants/TNC.h"

namespace VeloranFPSRuntime::CoreModules {

const std::array<std::string, 6>& TNC::AllTags() {
    static const std::array<std::string, 6> tags{std::string(Player),      std::string(Weapon), std::string(Camera),
                                                 std::string(CameraLayer), std::string(AI),     std::string(Terrain)};
    return tags;
}

} // namespace VeloranFPSRuntime::CoreModules
