#include "SearchValues.h"

#include <algorithm>
#include <iterator>

namespace vorax {
namespace {

constexpr std::string_view kBlankDateMask = "    .  .  ";
constexpr std::string_view kFirstStorableDate = "1753.01.01";
constexpr std::size_t kGuidDigits = 32;

// The blanks of the empty positions at the end, and the dots between them, are no part of what
// was typed; a dot typed last, with no blank after it, is.
void DropTrailingBlanks(std::string& Text) {
  while (!Text.empty() && Text.back() == ' ') {
    while (!Text.empty() && Text.back() == ' ') Text.pop_back();
    while (!Text.empty() && Text.back() == '.') Text.pop_back();
  }
}

// A year below 1753 becomes 1753: no earlier date can be stored, so none can be searched.
void RaiseYearToFirstStorable(std::string& Text) {
  if (Text.compare(0, 4, "1753") < 0) Text.replace(0, 4, "1753");
}

// Byte-wise text order, as the completion table compares.
bool Below(std::string_view Text, std::string_view Bound) { return Text < Bound; }

}  // namespace

std::optional<std::string> CompletedSearchDate(std::string_view Typed) {
  if (Typed == kBlankDateMask) return std::nullopt;
  std::string text(Typed);
  DropTrailingBlanks(text);
  std::replace(text.begin(), text.end(), ' ', '0');
  const std::string_view year = std::string_view(text).substr(0, 4);
  switch (text.size()) {
    case 1: return text == "1" ? std::string(kFirstStorableDate) : text + "000.01.01";
    case 2: return Below(text, "18") ? std::string(kFirstStorableDate) : text + "00.01.01";
    case 3: return Below(text, "176") ? std::string(kFirstStorableDate) : text + "0.01.01";
    case 4: return Below(text, "1754") ? std::string(kFirstStorableDate) : text + ".01.01";
    case 5: return Below(year, "1754") ? std::string(kFirstStorableDate) : text + "01.01";
    case 6:
      if (Below(year, "1754")) return std::string(text[5] == '0' ? kFirstStorableDate : "1753.10.01");
      return text + (text[5] == '0' ? "1.01" : "0.01");
    case 7: RaiseYearToFirstStorable(text); return text + ".01";
    case 8: RaiseYearToFirstStorable(text); return text + "01";
    case 9: RaiseYearToFirstStorable(text); return text + "0";
    default: return text;
  }
}

TGUID SmallestGuidBeginningWith(std::string_view Text) {
  std::string digits;
  std::copy_if(Text.begin(), Text.end(), std::back_inserter(digits), [](char c) { return c != '-'; });
  digits.resize(kGuidDigits, '0');
  return TGuidClass::CreateGuidFromString(digits)->Guid();
}

}  // namespace vorax
