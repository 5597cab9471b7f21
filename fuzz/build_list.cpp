// Files at build.json of an assets folder, checked as the validator checks them.

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessfuzz::ValidateAsAssetFiles({"build.json"}, {data, size});
    return 0;
}
