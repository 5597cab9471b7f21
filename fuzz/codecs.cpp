// The storage codecs: decoding anything never fails hard, and what is encoded decodes to itself.

#include "fuzz/FuzzSupport.h"

#include "platform/storage/Codecs.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view carries its length, as the input has no terminating zero and may contain zeros.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)engine::Base64Decode(text);
    (void)engine::AsciiDecode({data, size});
    (void)engine::UnwrapText(text);
    const auto decoded = engine::Base64Decode(engine::Base64Encode({data, size}));
    // The four-iterator form also compares lengths, so a truncated result aborts too.
    if (!decoded || !std::equal(decoded->begin(), decoded->end(), data, data + size)) std::abort();
    // Wrapped text must come back unchanged only for bytes below 0x80; empty input counts as such.
    const bool ascii = std::all_of(data, data + size, [](std::uint8_t b) { return b < 0x80; });
    if (ascii && engine::UnwrapText(engine::WrapText(text)) != text) std::abort();
    return 0;
}
