// Windows-1250 text: every text inside the system is a std::string of these bytes.
// UTF-8 appears only where the system meets Linux (file names, Qt, a developer's terminal).
#pragma once

#include <string>
#include <string_view>

namespace rtl {

// Windows-1250 bytes to UTF-8. Lossless: the five bytes the code page leaves
// unassigned map to the C1 controls of the same value, as Windows does.
std::string Cp1250ToUtf8(std::string_view text);

// UTF-8 to Windows-1250 bytes. A character the code page cannot hold becomes '?';
// an invalid UTF-8 sequence yields '?' for its first byte.
std::string Utf8ToCp1250(std::string_view text);

// The helper for Hungarian literals written in UTF-8 in the sources.
inline std::string W(std::string_view utf8Literal) { return Utf8ToCp1250(utf8Literal); }

// Code-page aware case mapping (the Windows-1250 tables: ő <-> Ő, ű <-> Ű, ...).
char UpperChar(char c);
char LowerChar(char c);
std::string AnsiUpperCase(std::string_view text);
std::string AnsiLowerCase(std::string_view text);

// "a to z only" case mapping.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

// Case-insensitive comparisons under the code-page tables; <0, 0, >0 like strcmp.
int AnsiCompareText(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);
// Case-sensitive comparison in the same order: texts that differ only in case put the
// lower-case letter first at the first difference, as the Windows comparison does.
int AnsiCompareStr(std::string_view a, std::string_view b);
// ASCII-only case-insensitive comparison.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

}  // namespace rtl
