#include "rtl/Cp1250.h"

#include <gtest/gtest.h>

#include <string>

namespace rtl {
namespace {

TEST(Cp1250, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(all)), all);
}

TEST(Cp1250, HungarianLettersConvert) {
  struct Case {
    const char* utf8;
    std::string cp1250;
  };
  const Case cases[] = {
      {"ő", "\xF5"}, {"Ő", "\xD5"}, {"ű", "\xFB"}, {"Ű", "\xDB"},
      {"á", "\xE1"}, {"é", "\xE9"}, {"€", "\x80"}, {"frissítése", "friss\xEDt\xE9se"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(W(c.utf8), c.cp1250) << c.utf8;
    EXPECT_EQ(Cp1250ToUtf8(c.cp1250), c.utf8) << c.utf8;
  }
}

TEST(Cp1250, UnmappableAndInvalidInputBecomesQuestionMark) {
  EXPECT_EQ(Utf8ToCp1250("\xE4\xB8\xAD"), "?");  // a CJK character
  EXPECT_EQ(Utf8ToCp1250("a\xFFz"), "a?z");      // not UTF-8
  EXPECT_EQ(Utf8ToCp1250("\xC3"), "?");          // cut sequence
}

TEST(Cp1250, CaseTablesFollowTheCodePage) {
  EXPECT_EQ(AnsiUpperCase(W("árvíztűrő tükörfúrógép")), W("ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP"));
  EXPECT_EQ(AnsiLowerCase(W("ŠŚŤŽŹŁĄŞĽŻ")), W("šśťžźłąşľż"));
  EXPECT_EQ(AnsiUpperCase(W("ß÷µ")), W("ß÷µ"));  // no single-byte capital
  EXPECT_EQ(UpperCase(W("aőz")), W("AőZ"));      // a to z only
  EXPECT_TRUE(AnsiSameText(W("Őz"), W("őZ")));
  EXPECT_FALSE(SameText(W("Őz"), W("őZ")));
  EXPECT_LT(AnsiCompareText("abc", "ABD"), 0);
  EXPECT_GT(CompareText("abcd", "ABC"), 0);
}

TEST(Cp1250, CaseSensitiveComparisonPutsLowerCaseFirstAmongEquals) {
  EXPECT_LT(AnsiCompareStr("a", "A"), 0);
  EXPECT_GT(AnsiCompareStr("A", "a"), 0);
  EXPECT_LT(AnsiCompareStr("A", "b"), 0);  // the letter decides before the case
  EXPECT_LT(AnsiCompareStr(W("őz"), W("Őz")), 0);
  EXPECT_EQ(AnsiCompareStr(W("Ő"), W("Ő")), 0);
  EXPECT_LT(AnsiCompareStr("ab", "abc"), 0);
}

}  // namespace
}  // namespace rtl
