#pragma once
// Text codecs used by the save files: standard Base64 and 7-bit ASCII.
//
// WrapText/UnwrapText are the pair the game uses to store text in its files: the text's ASCII bytes in
// standard Base64. Unwrapping never fails loudly; text that is not Base64 (an older plain-JSON save, for
// example) unwraps to "" so the caller can treat it as "no data".

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Standard Base64 (RFC 4648 alphabet, "+" and "/"), with "=" fill to a multiple of 4, no line breaks.
std::string Base64Encode(std::span<const std::uint8_t> bytes);

/// Decodes standard Base64. Whitespace anywhere is skipped. Nothing when the remaining text is not a multiple
/// of 4 long, has a character outside the alphabet, or has "=" anywhere but as the last one or two
/// characters. Unused low bits in the last group are ignored. "" decodes to no bytes.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

/// The ASCII bytes of UTF-8 text: each ASCII character as itself, each other code point as one '?', and
/// each byte that is not part of well-formed UTF-8 as one '?'.
std::vector<std::uint8_t> AsciiEncode(std::string_view text);

/// Text from ASCII bytes: bytes above 0x7F become '?'.
std::string AsciiDecode(std::span<const std::uint8_t> bytes);

/// True when the text is well-formed UTF-8 (no overlong forms, surrogates or code points above U+10FFFF).
bool IsValidUtf8(std::string_view text);

/// The text's ASCII bytes (see AsciiEncode) in standard Base64: WrapText("{}") == "e30=".
std::string WrapText(std::string_view text);

/// The inverse of WrapText: decodes Base64 (see Base64Decode) and reads the bytes as ASCII. Returns "" when
/// the text is not valid Base64.
std::string UnwrapText(std::string_view text);

} // namespace engine
