#pragma once
// The name hash the animation facility compares names by: parameter names, state names, tags and full state paths
// ("Layer.State"). It is 32-bit FNV-1a over the name's bytes (offset basis 2166136261, prime 16777619), read as a
// signed 32-bit integer. The values are part of the game's data contract: never change the function.

#include <cstdint>
#include <string_view>

namespace engine {

/// FNV-1a (32-bit) of `name`'s bytes as a signed int; "" hashes to -2128831035 (0x811C9DC5).
constexpr int AnimatorNameHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (const char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

} // namespace engine
