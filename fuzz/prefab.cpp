// Files at prefabs/Fuzz.prefab.json of an assets folder, checked as the validator checks them.

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessfuzz::ValidateAsAssetFiles({"prefabs/Fuzz.prefab.json"}, {data, size});
    return 0;
}
