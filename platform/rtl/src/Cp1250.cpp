#include "rtl/Cp1250.h"

#include <array>
#include <cstdint>
#include <unordered_map>

#include "rtl/Utf.h"

namespace rtl {
namespace {

// Unicode code points of the bytes 0x80..0xFF.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

// Lower-case byte -> upper-case byte pairs outside the 0xE0..0xFE run.
constexpr std::array<std::array<std::uint8_t, 2>, 10> kCasePairs = {{{0x9A, 0x8A},
                                                                     {0x9C, 0x8C},
                                                                     {0x9D, 0x8D},
                                                                     {0x9E, 0x8E},
                                                                     {0x9F, 0x8F},
                                                                     {0xB3, 0xA3},
                                                                     {0xB9, 0xA5},
                                                                     {0xBA, 0xAA},
                                                                     {0xBE, 0xBC},
                                                                     {0xBF, 0xAF}}};

struct CaseTables {
  std::array<std::uint8_t, 256> upper{};
  std::array<std::uint8_t, 256> lower{};
  CaseTables() {
    for (int i = 0; i < 256; ++i) {
      upper[i] = lower[i] = static_cast<std::uint8_t>(i);
    }
    for (int c = 'a'; c <= 'z'; ++c) {
      upper[c] = static_cast<std::uint8_t>(c - 32);
      lower[c - 32] = static_cast<std::uint8_t>(c);
    }
    for (int c = 0xE0; c <= 0xFE; ++c) {
      if (c == 0xF7) continue;  // division sign has no case
      upper[c] = static_cast<std::uint8_t>(c - 32);
      lower[c - 32] = static_cast<std::uint8_t>(c);
    }
    for (const auto& p : kCasePairs) {
      upper[p[0]] = p[1];
      lower[p[1]] = p[0];
    }
  }
};

const CaseTables& Tables() {
  static const CaseTables tables;
  return tables;
}

const std::unordered_map<char32_t, std::uint8_t>& ReverseHigh() {
  static const auto map = [] {
    std::unordered_map<char32_t, std::uint8_t> m;
    for (std::size_t i = 0; i < kHigh.size(); ++i) m.emplace(kHigh[i], static_cast<std::uint8_t>(0x80 + i));
    return m;
  }();
  return map;
}

}  // namespace

std::string Cp1250ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (char ch : text) {
    const auto b = static_cast<std::uint8_t>(ch);
    AppendUtf8(out, b < 0x80 ? char32_t{b} : char32_t{kHigh[b - 0x80]});
  }
  return out;
}

std::string Utf8ToCp1250(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto& reverse = ReverseHigh();
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t len = DecodeUtf8(text, i, cp);
    if (len == 0) {
      out += '?';
      ++i;
      continue;
    }
    i += len;
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (auto it = reverse.find(cp); it != reverse.end()) {
      out += static_cast<char>(it->second);
    } else {
      out += '?';
    }
  }
  return out;
}

char UpperChar(char c) { return static_cast<char>(Tables().upper[static_cast<std::uint8_t>(c)]); }
char LowerChar(char c) { return static_cast<char>(Tables().lower[static_cast<std::uint8_t>(c)]); }

std::string AnsiUpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperChar(c);
  return out;
}

std::string AnsiLowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerChar(c);
  return out;
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

namespace {
template <typename Map>
int CompareFolded(std::string_view a, std::string_view b, Map fold) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const int ca = static_cast<std::uint8_t>(fold(a[i]));
    const int cb = static_cast<std::uint8_t>(fold(b[i]));
    if (ca != cb) return ca - cb;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
}  // namespace

int AnsiCompareText(std::string_view a, std::string_view b) { return CompareFolded(a, b, UpperChar); }
bool AnsiSameText(std::string_view a, std::string_view b) { return a.size() == b.size() && AnsiCompareText(a, b) == 0; }
int AnsiCompareStr(std::string_view a, std::string_view b) {
  const int folded = AnsiCompareText(a, b);
  if (folded != 0) return folded;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return LowerChar(a[i]) == a[i] ? -1 : 1;
  }
  return 0;
}
int CompareText(std::string_view a, std::string_view b) { return CompareFolded(a, b, AsciiUpper); }
bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }

}  // namespace rtl
