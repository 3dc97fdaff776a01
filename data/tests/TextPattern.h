// Matches a text against a shape: "9" stands for any decimal digit, every other character for
// itself ("Hiba_9999. 99. 99._99:99:99.999").
#pragma once

#include <string_view>

namespace vorax::testing {

inline bool MatchesShape(std::string_view text, std::string_view shape) {
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (shape[i] == '9' ? !digit : text[i] != shape[i]) return false;
  }
  return true;
}

}  // namespace vorax::testing
