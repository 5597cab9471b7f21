// Image files (PNG, JPEG, BMP, TGA, ...), decoded as the texture loader decodes them.

#include "fuzz/FuzzSupport.h"

#include "platform/window/ImageFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessfuzz::Setup();
    (void)engine::ImageFiles::Decode({data, size}, "fuzz.img");
    return 0;
}
