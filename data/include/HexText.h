// Hexadecimal text to numbers and bytes, and the copy of a text into a zero-terminated buffer.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vorax {

// The value of up to eight hexadecimal digits (later characters are ignored); 0 for the empty
// text. Digits are 0-9, A-F and a-f; any other character raises rtl::Exception "Érvénytelen szám".
std::uint32_t HexToInt(std::string_view text);

// Byte n of buffer receives digit pair n of the text's first 16 characters, high digit first;
// an unpaired last character is ignored. A bad digit raises like HexToInt once its pair is
// reached, the bytes of the earlier pairs already written.
void HexToBuf(std::string_view text, std::span<std::uint8_t, 8> buffer);

// Copies the text and a zero byte into buffer. A buffer without room for both raises
// std::length_error and is left untouched.
void StrToBuf(std::span<char> buffer, std::string_view text);

}  // namespace vorax
