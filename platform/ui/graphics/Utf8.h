#pragma once
// Just enough UTF-8 for text entry and typing effects: characters are code points, never split.
// A byte that does not start a valid sequence counts as one character of its own.

#include <cstddef>
#include <string_view>

namespace engine::Utf8 {

/// Bytes of the character that starts at `offset` (1 for an invalid or truncated sequence, 0 at the end).
std::size_t CharLength(std::string_view text, std::size_t offset);
/// Number of characters.
int Count(std::string_view text);
/// Byte offset of character `index` (the size of the text when `index` is at or past the end).
std::size_t OffsetOf(std::string_view text, int index);

} // namespace engine::Utf8
