/*
 * Keeps an INI-style text as a list of lines, each holding its raw text and line break beside the
 * parsed section or key. Lookups use the parsed names, while Text() joins the raw parts again, so
 * lines that Set does not touch come out exactly as they were read. Set changes or adds a single
 * key, and adds the section when it is missing.
 */
#include "rtl/Profile.h"

#include "rtl/Cp1250.h"
#include "rtl/StringUtils.h"

namespace rtl {

namespace {

// Ends a line before another is put after it: a last line without a line break, or with a CR
// alone (only LF ends a line when the text is read), gets CR LF.
void EndLine(std::string& lineBreak) {
  if (lineBreak.empty() || lineBreak == "\r") lineBreak = "\r\n";
}

}  // namespace

// Classifies one line after trimming it. A line that starts with [ but has no ] falls through and
// is treated as a key.
TProfile::Line TProfile::Parse(std::string raw, std::string lineBreak) {
  Line line;
  const std::string_view text = TrimView(raw);
  if (text.empty() || text[0] == ';') {
    line.kind = Kind::Other;
  } else if (text[0] == '[' && text.find(']') != std::string_view::npos) {
    line.kind = Kind::Section;
    // The name runs to the last bracket, so [a]b] names the section a]b.
    line.name = TrimView(text.substr(1, text.rfind(']') - 1));
  } else {
    line.kind = Kind::Key;
    const std::size_t eq = text.find('=');
    // Without an equals sign eq is npos, so the whole line becomes the name and value is not set.
    line.name = TrimView(text.substr(0, eq));
    if (eq != std::string_view::npos) line.value = std::string(TrimView(text.substr(eq + 1)));
  }
  // Moved last, because text is a view into raw.
  line.raw = std::move(raw);
  line.lineBreak = std::move(lineBreak);
  return line;
}

TProfile::TProfile(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t lf = text.find('\n', start);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
    std::size_t contentEnd = end;
    // A CR before the LF, or at the very end of the text, belongs to the line break and not to the
    // content.
    if (contentEnd > start && text[contentEnd - 1] == '\r') --contentEnd;
    lines_.push_back(
        Parse(std::string(text.substr(start, contentEnd - start)),
              std::string(text.substr(contentEnd, (lf == std::string_view::npos ? end : end + 1) - contentEnd))));
    // Text that ends in LF therefore gives no extra empty line.
    start = lf == std::string_view::npos ? text.size() : lf + 1;
  }
}

// Returns the first matching section, or lines_.size() when there is none. A later section of the
// same name is not reached.
std::size_t TProfile::FindSection(std::string_view section) const {
  const std::string_view wanted = TrimView(section);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Kind::Section && AnsiSameText(lines_[i].name, wanted)) return i;
  }
  return lines_.size();
}

// One past the section's last line: the index of the next header or the end of the list.
std::size_t TProfile::SectionEnd(std::size_t index) const {
  std::size_t end = index + 1;
  while (end < lines_.size() && lines_[end].kind != Kind::Section) ++end;
  return end;
}

std::optional<std::string> TProfile::Value(std::string_view section, std::string_view key) const {
  const std::size_t begin = FindSection(section);
  if (begin == lines_.size()) return std::nullopt;
  const std::string_view wanted = TrimView(key);
  for (std::size_t i = begin + 1; i < SectionEnd(begin); ++i) {
    if (lines_[i].kind == Kind::Key && AnsiSameText(lines_[i].name, wanted)) return lines_[i].value;
  }
  return std::nullopt;
}

std::vector<std::string> TProfile::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  const std::size_t begin = FindSection(section);
  if (begin == lines_.size()) return keys;
  for (std::size_t i = begin + 1; i < SectionEnd(begin); ++i) {
    // Skips lines such as =x, whose name is empty.
    if (lines_[i].kind == Kind::Key && !lines_[i].name.empty()) keys.push_back(lines_[i].name);
  }
  return keys;
}

void TProfile::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string sectionName(TrimView(section));
  const std::string keyName(TrimView(key));
  const std::size_t begin = FindSection(sectionName);
  if (begin == lines_.size()) {
    // Without a break on the old last line, the new header would be joined to it in Text().
    if (!lines_.empty()) EndLine(lines_.back().lineBreak);
    lines_.push_back(Parse("[" + sectionName + "]", "\r\n"));
    lines_.push_back(Parse(keyName + "=" + std::string(value), "\r\n"));
    return;
  }
  const std::size_t end = SectionEnd(begin);
  // A section without content gets its new key directly below the header.
  std::size_t insertAt = begin + 1;
  for (std::size_t i = begin + 1; i < end; ++i) {
    Line& line = lines_[i];
    if (line.kind == Kind::Key && AnsiSameText(line.name, keyName)) {
      // Keeps the key's spelling and line break, but drops indentation and blanks around the
      // equals sign, since the line is built anew.
      line = Parse(line.name + "=" + std::string(value), line.lineBreak.empty() ? "\r\n" : line.lineBreak);
      return;
    }
    // New keys go after the section's last non-blank line, before blank lines that separate it.
    if (!TrimView(line.raw).empty()) insertAt = i + 1;
  }
  // insertAt is at least begin + 1, so there is a line before it. It may be the last line of the
  // text and lack a break.
  EndLine(lines_[insertAt - 1].lineBreak);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt),
                Parse(keyName + "=" + std::string(value), "\r\n"));
}

std::string TProfile::Text() const {
  std::string text;
  for (const Line& line : lines_) {
    text += line.raw;
    text += line.lineBreak;
  }
  return text;
}

}  // namespace rtl
