#include "rtl/Utf.h"

#include <gtest/gtest.h>

#include <string>

namespace rtl {
namespace {

TEST(Utf, TextsOfEveryLengthRoundTrip) {
  // One, two, three and four UTF-8 bytes; the last is a surrogate pair in UTF-16.
  const std::string utf8 = "a\xC3\xA1\xE2\x82\xAC\xF0\x9F\x98\x80";
  const std::u16string utf16 = u"a\u00E1\u20AC\U0001F600";
  EXPECT_EQ(Utf8ToUtf16(utf8), utf16);
  EXPECT_EQ(Utf16ToUtf8(utf16), utf8);
}

TEST(Utf, MalformedInputBecomesReplacementCharacters) {
  const struct {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"not a lead byte", "a\xFFz", u"a\uFFFDz"},
      {"cut sequence", "a\xE2\x82", u"a\uFFFD\uFFFD"},
      {"overlong form of '/'", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.name;
  EXPECT_EQ(Utf16ToUtf8(u"a\xD800z"), "a\xEF\xBF\xBDz");  // a lone high surrogate
  EXPECT_EQ(Utf16ToUtf8(u"\xDC00"), "\xEF\xBF\xBD");      // a lone low surrogate
}

TEST(Utf, DecodeGivesTheSequenceLengthOrZero) {
  char32_t c = 0;
  EXPECT_EQ(DecodeUtf8("x\xC5\x91", 1, c), 2u);
  EXPECT_EQ(c, U'\u0151');
  EXPECT_EQ(DecodeUtf8("\xC5", 0, c), 0u);
}

}  // namespace
}  // namespace rtl
