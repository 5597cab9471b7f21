// Model files (.glb and .gltf): read from the bytes with no folder, so nothing outside is touched. A read either
// gives a model or errors, never both and never neither.

#include "fuzz/FuzzSupport.h"

#include "platform/model/ModelReader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::ModelReadResult result = engine::ModelReader::ReadBytes({data, size}, "fuzz.glb");
    if (result.Ok() == !result.errors.empty()) std::abort();
    return 0;
}
