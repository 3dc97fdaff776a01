#include "vcl/EditMask.h"

#include <algorithm>

#include "rtl/Cp1250.h"
#include "rtl/FormatSettings.h"

namespace vcl {

namespace {

bool IsLetter(char c) {
  const auto code = static_cast<unsigned char>(c);
  if (code < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  return rtl::UpperChar(c) != rtl::LowerChar(c) || code == 0xDF;  // ß has no capital
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The mask's fields: the mask itself and the optional save and blank fields after ";".
struct Fields {
  std::string_view mask;
  std::string_view save;
  std::string_view blank;
  bool hasSave = false;
  bool hasBlank = false;
};

Fields SplitFields(std::string_view text) {
  Fields fields;
  std::size_t end = 0;
  while (end < text.size() && text[end] != ';') end += text[end] == '\\' && end + 1 < text.size() ? 2 : 1;
  fields.mask = text.substr(0, end);
  if (end >= text.size()) return fields;
  const std::string_view rest = text.substr(end + 1);
  const std::size_t second = rest.find(';');
  fields.hasSave = true;
  fields.save = rest.substr(0, second);
  if (second != std::string_view::npos) {
    fields.hasBlank = true;
    fields.blank = rest.substr(second + 1);
  }
  return fields;
}

}  // namespace

TEditMask::TEditMask(std::string_view Mask) {
  const Fields fields = SplitFields(Mask);
  if (fields.hasSave) saveLiterals_ = fields.save != "0";
  if (fields.hasBlank && !fields.blank.empty()) blank_ = fields.blank[0];
  const rtl::TFormatSettings& settings = rtl::FormatSettings();
  TCase currentCase = TCase::AsTyped;
  const std::string_view mask = fields.mask;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char c = mask[i];
    TPosition position;
    position.Case = currentCase;
    switch (c) {
      case '!': leadingBlanks_ = true; continue;
      case '>': currentCase = TCase::Upper; continue;
      case '<':
        if (i + 1 < mask.size() && mask[i + 1] == '>') {
          ++i;
          currentCase = TCase::AsTyped;
        } else {
          currentCase = TCase::Lower;
        }
        continue;
      case '\\':
        if (i + 1 >= mask.size()) continue;
        position.Literal = mask[++i];
        break;
      case 'L': position = {TKind::Letter, true, currentCase, 0}; break;
      case 'l': position = {TKind::Letter, false, currentCase, 0}; break;
      case 'A': position = {TKind::LetterOrDigit, true, currentCase, 0}; break;
      case 'a': position = {TKind::LetterOrDigit, false, currentCase, 0}; break;
      case 'C': position = {TKind::Any, true, currentCase, 0}; break;
      case 'c': position = {TKind::Any, false, currentCase, 0}; break;
      case '0': position = {TKind::Digit, true, currentCase, 0}; break;
      case '9': position = {TKind::Digit, false, currentCase, 0}; break;
      case '#': position = {TKind::DigitOrSign, false, currentCase, 0}; break;
      case ':': position.Literal = settings.TimeSeparator; break;
      case '/': position.Literal = settings.DateSeparator; break;
      default: position.Literal = c; break;
    }
    positions_.push_back(position);
  }
}

int TEditMask::InputAtOrAfter(int Index) const {
  for (int i = std::max(Index, 0); i < Length(); ++i) {
    if (IsInput(i)) return i;
  }
  return Length();
}

int TEditMask::InputBefore(int Index) const {
  for (int i = std::min(Index, Length()) - 1; i >= 0; --i) {
    if (IsInput(i)) return i;
  }
  return -1;
}

bool TEditMask::Accepts(int Index, char& Char) const {
  const TPosition& position = Position(Index);
  bool accepted = false;
  switch (position.Kind) {
    case TKind::Literal: return false;
    case TKind::Letter: accepted = IsLetter(Char); break;
    case TKind::LetterOrDigit: accepted = IsLetter(Char) || IsDigit(Char); break;
    case TKind::Any: accepted = static_cast<unsigned char>(Char) >= 0x20; break;
    case TKind::Digit: accepted = IsDigit(Char); break;
    case TKind::DigitOrSign: accepted = IsDigit(Char) || Char == '+' || Char == '-'; break;
  }
  if (!accepted) return false;
  if (position.Case == TCase::Upper) Char = rtl::UpperChar(Char);
  if (position.Case == TCase::Lower) Char = rtl::LowerChar(Char);
  return true;
}

std::string TEditMask::BlankText() const {
  std::string text;
  for (const TPosition& position : positions_) text += position.Kind == TKind::Literal ? position.Literal : blank_;
  return text;
}

std::string TEditMask::FormatEditText(std::string_view EditText) const {
  std::string text = BlankText();
  for (int i = 0; i < Length() && i < static_cast<int>(EditText.size()); ++i) {
    char c = EditText[static_cast<std::size_t>(i)];
    if (IsInput(i) && c != blank_ && Accepts(i, c)) text[static_cast<std::size_t>(i)] = c;
  }
  return text;
}

void TEditMask::FillPart(std::string& EditText, int First, int Last, std::string_view Part) const {
  std::vector<int> inputs;
  for (int i = First; i < Last; ++i) {
    if (IsInput(i)) inputs.push_back(i);
  }
  const std::size_t count = std::min(inputs.size(), Part.size());
  const std::size_t offset = leadingBlanks_ ? inputs.size() - count : 0;
  for (std::size_t k = 0; k < count; ++k) {
    const int at = inputs[offset + k];
    char c = Part[k];
    if (c != ' ' && c != blank_ && Accepts(at, c)) EditText[static_cast<std::size_t>(at)] = c;
  }
}

std::string TEditMask::FormatText(std::string_view Text) const {
  std::string text = BlankText();
  if (!saveLiterals_) {
    FillPart(text, 0, Length(), Text);
    return text;
  }
  // Each run of input positions takes the text up to the literal that follows it in the mask.
  std::size_t from = 0;
  int first = 0;
  while (first < Length()) {
    if (!IsInput(first)) {
      if (from < Text.size() && Text[from] == Position(first).Literal) ++from;
      ++first;
      continue;
    }
    int last = first;
    while (last < Length() && IsInput(last)) ++last;
    std::size_t until = Text.size();
    if (last < Length()) {
      const std::size_t literal = Text.find(Position(last).Literal, from);
      if (literal != std::string_view::npos) until = literal;
    }
    FillPart(text, first, last, Text.substr(from, until - from));
    from = until;
    first = last;
  }
  return text;
}

std::string TEditMask::TextOf(std::string_view EditText) const {
  std::string text;
  for (int i = 0; i < Length() && i < static_cast<int>(EditText.size()); ++i) {
    const char c = EditText[static_cast<std::size_t>(i)];
    if (!IsInput(i)) {
      if (saveLiterals_) text += c;
    } else {
      text += c == blank_ ? ' ' : c;
    }
  }
  return text;
}

int TEditMask::FirstMissing(std::string_view EditText) const {
  for (int i = 0; i < Length(); ++i) {
    if (!IsInput(i) || !Position(i).Required) continue;
    char c = i < static_cast<int>(EditText.size()) ? EditText[static_cast<std::size_t>(i)] : blank_;
    if (c == blank_ || !Accepts(i, c)) return i;
  }
  return -1;
}

}  // namespace vcl
