// UTF-8 and UTF-16, the one codec of the system: the Windows-1250 conversions, the wide texts of
// Windows file formats and the stand-in's wide bulk data all go through it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rtl {

// The length of the UTF-8 sequence at text[i], with its code point in codePoint; 0 when the bytes
// there are no valid sequence (cut, overlong, a surrogate or beyond U+10FFFF).
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& codePoint);
// Appends the UTF-8 bytes of a code point (at most U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

// Malformed input becomes U+FFFD: each byte that starts no valid UTF-8 sequence, each lone surrogate.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace rtl
