// The text of an INI file under the Windows profile rules: the model behind TIniFile, and the
// reader of the system's own settings files, which walk its lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

class TProfile {
 public:
  // Other: a blank line or a ";" comment. A section line is "[name]" (blanks around the name
  // dropped); every other line is a key: its name before the first "=", its value after it
  // (both trimmed), no value without "=".
  enum class Kind { Other, Section, Key };
  struct Line {
    Kind kind = Kind::Other;
    std::string name;
    std::optional<std::string> value;
    std::string raw;        // without its line break
    std::string lineBreak;  // "\r\n", "\n", or for the last line "\r" or empty
  };

  explicit TProfile(std::string_view text);

  // Every line of the text, the first line first.
  const std::vector<Line>& Lines() const { return lines_; }

  // The value of the first key of that name in the first section of that name (names without
  // case and without surrounding blanks), trimmed; none when missing or written without "=".
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // The key names of the first section of that name, in file order (comments left out).
  std::vector<std::string> Keys(std::string_view section) const;
  // Replaces the first such key's line, or adds the key at the end of its section, or adds the
  // section at the end of the text. Every other byte of the text stays as it was.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  std::string Text() const;

 private:
  static Line Parse(std::string raw, std::string lineBreak);
  // The index of the first section line of that name, or the number of lines.
  std::size_t FindSection(std::string_view section) const;
  // One past the last line of the section that starts at index.
  std::size_t SectionEnd(std::size_t index) const;

  std::vector<Line> lines_;
};

}  // namespace rtl
