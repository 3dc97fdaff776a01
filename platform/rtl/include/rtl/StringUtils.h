// Blank removal at the ends of a text: every character up to the blank (control characters
// included) counts as blank; bytes of the code page's upper half never do.
#pragma once

#include <string>
#include <string_view>

namespace rtl {

// The text without its blanks at both ends, as a view into it: the one trimming routine, which
// every parser of the system shares.
std::string_view TrimView(std::string_view text);
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

}  // namespace rtl
