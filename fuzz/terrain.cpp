// Files at terrain/Fuzz.asset.json of an assets folder, checked as the validator checks them.

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessfuzz::ValidateAsAssetFiles({"terrain/Fuzz.asset.json"}, {data, size});
    return 0;
}
