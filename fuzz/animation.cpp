// Animation assets: the same bytes read as a clip, a controller and an avatar, as the validator reads them.

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessfuzz::ValidateAsAssetFiles(
        {"animation/Fuzz.clip.json", "animation/Fuzz.controller.json", "animation/Fuzz.avatar.json"}, {data, size});
    return 0;
}
