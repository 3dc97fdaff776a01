// The class library's edit masks, as a masked edit reads them: "mask;save;blank". The mask
// describes each position of the edit text:
//   L l  a letter (required, optional)      A a  a letter or digit
//   C c  any character                       0 9  a digit
//   #    a digit, + or - (optional)          :    the time separator, /  the date separator
//   \x   the character x itself              any other character stands for itself
// and these directives, which take no position: ! (optional characters are represented as
// leading blanks), > (what follows is upper case), < (lower case), <> (as typed). The second
// field, 1 or 0, says whether Text keeps the literal characters (1 when absent); the third is the
// character that shows an empty position ('_' when absent).
// No Qt: the masked edit asks it what the positions hold and accept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TEditMask {
 public:
  enum class TKind : unsigned char { Literal, Letter, LetterOrDigit, Any, Digit, DigitOrSign };
  enum class TCase : unsigned char { AsTyped, Upper, Lower };
  struct TPosition {
    TKind Kind = TKind::Literal;
    bool Required = false;
    TCase Case = TCase::AsTyped;
    char Literal = 0;  // the character of a literal position
  };

  // No mask.
  TEditMask() = default;
  // Reads Mask with the date and time separators of the format settings now.
  explicit TEditMask(std::string_view Mask);

  bool Empty() const { return positions_.empty(); }
  // The number of positions, the length of every edit text.
  int Length() const { return static_cast<int>(positions_.size()); }
  const TPosition& Position(int Index) const { return positions_.at(static_cast<std::size_t>(Index)); }
  bool IsInput(int Index) const { return Position(Index).Kind != TKind::Literal; }
  bool SaveLiterals() const { return saveLiterals_; }
  char Blank() const { return blank_; }
  bool LeadingBlanks() const { return leadingBlanks_; }

  // The first input position at or after Index, or Length() when there is none.
  int InputAtOrAfter(int Index) const;
  // The last input position before Index, or -1 when there is none.
  int InputBefore(int Index) const;
  // Whether Char may stand at the input position Index; Char is turned into the position's case.
  bool Accepts(int Index, char& Char) const;

  // The edit text with every input position empty.
  std::string BlankText() const;
  // The edit text that an edit text given by the program becomes: position for position, the
  // literals of the mask and, at input positions, the given characters the mask accepts there
  // (blank otherwise).
  std::string FormatEditText(std::string_view EditText) const;
  // The edit text for a Text given by the program: with saved literals the text's parts between
  // them fill the mask's parts; otherwise its characters fill the input positions in turn. A
  // part shorter than the mask's stands at its end with "!", at its start without.
  std::string FormatText(std::string_view Text) const;
  // The Text of an edit text: the literals kept or left out as the mask says, empty positions
  // as blanks.
  std::string TextOf(std::string_view EditText) const;
  // The first required position that the edit text leaves empty (or fills with a character it
  // does not accept), or -1 when the text is complete.
  int FirstMissing(std::string_view EditText) const;

 private:
  // Fills the input positions of [First, Last) with Part, placed as "!" says.
  void FillPart(std::string& EditText, int First, int Last, std::string_view Part) const;

  std::vector<TPosition> positions_;
  bool saveLiterals_ = true;
  char blank_ = '_';
  bool leadingBlanks_ = false;
};

}  // namespace vcl
