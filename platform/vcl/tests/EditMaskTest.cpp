#include "vcl/EditMask.h"

#include <gtest/gtest.h>

#include "rtl/Cp1250.h"
#include "rtl/FormatSettings.h"

namespace vcl {
namespace {

using rtl::W;

TEST(EditMask, TheFieldsGiveTheBlankTextTheSavingOfLiteralsAndTheBlank) {
  struct Case {
    const char* mask;
    const char* blankText;
    bool saveLiterals;
    char blank;
    bool leadingBlanks;
  } const cases[] = {
      {"!9999.99.99;1; ", "    .  .  ", true, ' ', true}, {"000-000;0;_", "___-___", false, '_', false},
      {"000-000", "___-___", true, '_', false},           {"(999) 999;1;*", "(***) ***", true, '*', false},
      {"\\L\\0L\\\\", "L0_\\", true, '_', false},         {">LL<ll<>cc", "______", true, '_', false},
      {"AaCc09#", "_______", true, '_', false},           {"99;", "__", true, '_', false},
  };
  for (const Case& c : cases) {
    const TEditMask mask(c.mask);
    EXPECT_EQ(mask.BlankText(), c.blankText) << c.mask;
    EXPECT_EQ(mask.Length(), static_cast<int>(std::string(c.blankText).size())) << c.mask;
    EXPECT_EQ(mask.SaveLiterals(), c.saveLiterals) << c.mask;
    EXPECT_EQ(mask.Blank(), c.blank) << c.mask;
    EXPECT_EQ(mask.LeadingBlanks(), c.leadingBlanks) << c.mask;
  }
}

TEST(EditMask, TheDateAndTimeSeparatorsAreThoseOfTheFormatSettings) {
  rtl::TFormatSettings& settings = rtl::FormatSettings();
  const rtl::TFormatSettings saved = settings;
  settings.DateSeparator = '-';
  settings.TimeSeparator = '.';
  const TEditMask mask("99/99 99:99");
  settings = saved;
  EXPECT_EQ(mask.BlankText(), "__-__ __.__");
  EXPECT_EQ(TEditMask("99/99").BlankText(), std::string("__") + saved.DateSeparator + "__");
}

TEST(EditMask, EachKindOfPositionAcceptsItsCharactersInItsCase) {
  struct Case {
    const char* mask;
    int position;
    std::string typed;
    bool accepted;
    std::string stored;
  } const cases[] = {
      {"L", 0, "a", true, "a"},       {"L", 0, "1", false, ""},        {"L", 0, W("ő"), true, W("ő")},
      {"l", 0, "Z", true, "Z"},       {"A", 0, "5", true, "5"},        {"A", 0, "-", false, ""},
      {"a", 0, W("É"), true, W("É")}, {"C", 0, "-", true, "-"},        {"c", 0, " ", true, " "},
      {"0", 0, "7", true, "7"},       {"0", 0, "x", false, ""},        {"9", 0, "0", true, "0"},
      {"#", 0, "+", true, "+"},       {"#", 0, "-", true, "-"},        {"#", 0, "x", false, ""},
      {">L", 0, "a", true, "A"},      {">L", 0, W("ű"), true, W("Ű")}, {"<L", 0, "Q", true, "q"},
      {">L<>L", 1, "a", true, "a"},   {"<L>L", 1, "b", true, "B"},     {"9.9", 1, ".", false, ""},
  };
  for (const Case& c : cases) {
    const TEditMask mask(c.mask);
    char typed = c.typed[0];
    EXPECT_EQ(mask.Accepts(c.position, typed), c.accepted) << c.mask << " " << c.typed;
    if (c.accepted) {
      EXPECT_EQ(std::string(1, typed), c.stored) << c.mask << " " << c.typed;
    }
  }
}

TEST(EditMask, ATextGivenByTheProgramFillsTheMask) {
  struct Case {
    const char* mask;
    const char* text;
    const char* editText;
  } const cases[] = {
      {"!9999.99.99;1; ", "2001.12.30", "2001.12.30"},
      {"!9999.99.99;1; ", "", "    .  .  "},
      {"!9999.99.99;1; ", "2001.1.3", "2001. 1. 3"},
      {"9999.99.99;1;_", "2001.1.3", "2001.1_.3_"},
      {"000-000;0;_", "123456", "123-456"},
      {"000-000;0;_", "12", "12_-___"},
      {"!000-000;0;_", "12", "___-_12"},
      {"000-000;0;_", "12x456", "12_-456"},
      {"L0L;1;_", "a1b", "a1b"},
      {"99:99;1;_", "12345", "12:__"},
  };
  for (const Case& c : cases) EXPECT_EQ(TEditMask(c.mask).FormatText(c.text), c.editText) << c.mask << " " << c.text;
}

TEST(EditMask, AnEditTextGivenByTheProgramKeepsItsPositions) {
  const TEditMask mask("0000.00;1;_");
  EXPECT_EQ(mask.FormatEditText("12x4.5"), "12_4.5_");
  EXPECT_EQ(mask.FormatEditText("123456789"), "1234.67") << "the literal stays where the mask has it";
}

TEST(EditMask, TheTextKeepsOrDropsTheLiteralsAndShowsEmptyPositionsAsBlanks) {
  struct Case {
    const char* mask;
    const char* editText;
    const char* text;
  } const cases[] = {
      {"!9999.99.99;1; ", "2001. 1. 3", "2001. 1. 3"},
      {"!9999.99.99;1; ", "    .  .  ", "    .  .  "},
      {"000-000;0;_", "123-4__", "1234  "},
      {"(999) 999;1;_", "(12_) 3__", "(12 ) 3  "},
  };
  for (const Case& c : cases) EXPECT_EQ(TEditMask(c.mask).TextOf(c.editText), c.text) << c.mask << " " << c.editText;
}

TEST(EditMask, ATextIsCompleteWhenEveryRequiredPositionIsFilled) {
  struct Case {
    const char* mask;
    const char* editText;
    int missing;
  } const cases[] = {
      {"!9999.99.99;1; ", "2001. 1.  ", -1},
      {"!0000.00.00;1;_", "2001.1_.__", 6},
      {"!0000.00.00;1;_", "2001.12.30", -1},
      {"LL", "a_", 1},
      {"LL", "ab", -1},
      {"LL", "a1", 1},
      {"00", "", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TEditMask(c.mask).FirstMissing(c.editText), c.missing) << c.mask << " " << c.editText;
}

TEST(EditMask, InputPositionsAreFoundPastTheLiterals) {
  const TEditMask mask("!9999.99.99;1; ");
  EXPECT_EQ(mask.InputAtOrAfter(4), 5);
  EXPECT_EQ(mask.InputAtOrAfter(3), 3);
  EXPECT_EQ(mask.InputAtOrAfter(10), 10);
  EXPECT_EQ(mask.InputBefore(5), 3);
  EXPECT_EQ(mask.InputBefore(0), -1);
  EXPECT_TRUE(TEditMask().Empty());
}

}  // namespace
}  // namespace vcl
