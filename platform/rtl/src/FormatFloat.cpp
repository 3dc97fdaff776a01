#include <algorithm>
#include <cmath>
#include <vector>

#include "DecimalDigits.h"
#include "rtl/Conversions.h"
#include "rtl/FormatSettings.h"

namespace rtl {
namespace {

bool IsQuote(char c) { return c == '"' || c == '\''; }

std::vector<std::string_view> SplitSections(std::string_view mask) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (quote) {
      if (mask[i] == quote) quote = 0;
    } else if (IsQuote(mask[i])) {
      quote = mask[i];
    } else if (mask[i] == ';' && sections.size() < 2) {
      sections.push_back(mask.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(mask.substr(start));
  return sections;
}

// What a section asks of the number.
struct Layout {
  int integerPlaceholders = 0;
  int minIntegerDigits = 0;
  int fractionPlaceholders = 0;
  int minFractionDigits = 0;
  bool thousands = false;
};

Layout Analyse(std::string_view section) {
  Layout layout;
  bool inFraction = false;
  int firstZero = -1;
  char quote = 0;
  for (char c : section) {
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (IsQuote(c)) {
      quote = c;
    } else if (c == '0' || c == '#') {
      if (inFraction) {
        ++layout.fractionPlaceholders;
        if (c == '0') layout.minFractionDigits = layout.fractionPlaceholders;
      } else {
        if (c == '0' && firstZero < 0) firstZero = layout.integerPlaceholders;
        ++layout.integerPlaceholders;
      }
    } else if (c == '.') {
      inFraction = true;
    } else if (c == ',') {  // anywhere in the section: its place does not matter
      layout.thousands = true;
    }
  }
  if (firstZero >= 0) layout.minIntegerDigits = layout.integerPlaceholders - firstZero;
  return layout;
}

std::string Render(std::string_view section, const Layout& layout, const detail::DecimalDigits& number, bool minus) {
  const auto& settings = FormatSettings();
  const std::string& d = number.digits;
  std::string integer;
  if (number.exponent > 0) {
    integer = d.substr(0, static_cast<std::size_t>(number.exponent));
    integer.resize(static_cast<std::size_t>(number.exponent), '0');
  }
  if (static_cast<int>(integer.size()) < layout.minIntegerDigits) {
    integer.insert(0, static_cast<std::size_t>(layout.minIntegerDigits) - integer.size(), '0');
  }
  std::string fraction;
  if (number.exponent >= 0) {
    if (d.size() > static_cast<std::size_t>(number.exponent))
      fraction = d.substr(static_cast<std::size_t>(number.exponent));
  } else if (!d.empty()) {
    fraction = std::string(static_cast<std::size_t>(-number.exponent), '0') + d;
  }
  if (static_cast<int>(fraction.size()) < layout.minFractionDigits) {
    fraction.resize(static_cast<std::size_t>(layout.minFractionDigits), '0');
  }

  std::string out = minus ? "-" : "";
  const int length = static_cast<int>(integer.size());
  const int shift = length - layout.integerPlaceholders;  // digits beyond the placeholders
  auto emitIntegerDigits = [&](int from, int to) {
    for (int j = std::max(from, 0); j < std::min(to, length); ++j) {
      out += integer[static_cast<std::size_t>(j)];
      if (layout.thousands && j < length - 1 && (length - 1 - j) % 3 == 0) out += settings.ThousandSeparator;
    }
  };

  int placeholder = 0;
  std::size_t fractionIndex = 0;
  bool inFraction = false;
  char quote = 0;
  for (char c : section) {
    if (quote) {
      if (c == quote) {
        quote = 0;
      } else {
        out += c;
      }
      continue;
    }
    if (IsQuote(c)) {
      quote = c;
    } else if (c == '0' || c == '#') {
      if (inFraction) {
        if (fractionIndex < fraction.size()) out += fraction[fractionIndex];
        ++fractionIndex;
      } else {
        // The first placeholder takes every digit the others have no room for.
        emitIntegerDigits(placeholder == 0 ? 0 : placeholder + shift, placeholder + shift + 1);
        ++placeholder;
      }
    } else if (c == '.') {
      if (inFraction) continue;
      if (layout.integerPlaceholders == 0) emitIntegerDigits(0, length);
      if (!fraction.empty()) out += settings.DecimalSeparator;
      inFraction = true;
    } else if (c != ',') {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string FormatFloat(std::string_view mask, double value) {
  if (std::isnan(value) || std::isinf(value)) return FloatToStr(value);
  const std::vector<std::string_view> sections = SplitSections(mask);
  if (sections[0].empty()) return FloatToStr(value);

  const bool negative = value < 0;
  const bool ownNegativeSection = negative && sections.size() > 1 && !sections[1].empty();
  std::string_view section = ownNegativeSection ? sections[1] : sections[0];
  Layout layout = Analyse(section);
  detail::DecimalDigits number = detail::ToDecimalDigits(value, 15);
  detail::RoundToDecimals(number, layout.fractionPlaceholders);
  if (number.digits.empty()) {
    if (sections.size() > 2 && !sections[2].empty()) {
      section = sections[2];
      layout = Analyse(section);
    }
    return Render(section, layout, number, false);
  }
  return Render(section, layout, number, negative && !ownNegativeSection);
}

}  // namespace rtl
