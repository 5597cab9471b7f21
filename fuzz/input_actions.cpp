// Files at input/Fuzz.inputactions.json of an assets folder, checked as the validator checks them.

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessfuzz::ValidateAsAssetFiles({"input/Fuzz.inputactions.json"}, {data, size});
    return 0;
}
