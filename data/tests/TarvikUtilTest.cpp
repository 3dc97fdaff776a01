/*
 * Checks version comparison, the wait cursor, the helpers that build and cut names, and reading
 * version numbers from a program file. The cursor tests install a recording cursor before each
 * test and put the previous one back afterwards. The file tests write a PE file below the folder
 * that backs a temporary drive C, then read it through its Windows path.
 */
#include "TarvikUtil.h"

#include <gtest/gtest.h>

#include "ScreenCursor.h"
#include "TextPattern.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "win/testing/PeFixture.h"
#include "win/testing/TemporaryDrives.h"

namespace vorax {
namespace {

TEST(CompareVersions, OrdersPartsAsNumbers) {
  const struct {
    const char* a;
    const char* b;
    int result;
  } cases[] = {
      {"1.2.10.0", "1.2.9.0", 1},    {"2.0.0.0", "10.0.0.0", -1}, {"1.5.3.0", "2.5.1.0", -1},
      {"2.5.1.0", "1.5.3.0", 1},     {"3.1.4.1", "3.1.4.1", 0},   {"1.0.0.2", "1.0.0.10", -1},
      {"1.0.0.65536", "1.0.0.0", 0},  // only the low 16 bits of a part count
      {"1.0.0.65535", "1.0.0.0", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(CompareVersions(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

TEST(CompareVersions, MalformedVersionRaisesConversionError) {
  // Too few parts, too many, a letter, an empty text and an empty middle part. Each is tried on
  // both sides, because a check of one argument alone would let the other through.
  for (const char* bad : {"1.2.3", "1.2.3.4.5", "1.2a.3.4", "", "1..3.4"}) {
    EXPECT_THROW(CompareVersions(bad, "1.0.0.0"), rtl::EConvertError) << bad;
    EXPECT_THROW(CompareVersions("1.0.0.0", bad), rtl::EConvertError) << bad;
  }
}

TEST(CompareVersions, ConversionErrorNamesThePart) {
  try {
    CompareVersions("1.2.x.4", "1.0.0.0");
    FAIL();
  } catch (const rtl::EConvertError& e) {
    EXPECT_EQ(e.Message(), "'x' is not a valid integer value");
  }
}

class RecordingCursor final : public TScreenCursor {
 public:
  TCursor Cursor() const override { return cursor; }
  void SetCursor(TCursor value) override { cursor = value; }
  TCursor cursor = crDefault;
};

class WaitCursorTest : public ::testing::Test {
 protected:
  // The screen cursor is shared by the whole program, so the previous one is kept here and put
  // back in TearDown.
  void SetUp() override { previous_ = SetScreenCursor(screen_); }
  void TearDown() override { SetScreenCursor(previous_); }
  std::shared_ptr<RecordingCursor> screen_ = std::make_shared<RecordingCursor>();

 private:
  std::shared_ptr<TScreenCursor> previous_;
};

TEST_F(WaitCursorTest, NestedCallsBringBackTheFirstCursor) {
  // This differs from both crDefault and crHourGlass, so a real restore cannot be confused with a
  // fallback to the default.
  constexpr TCursor crHandPoint = -21;
  screen_->cursor = crHandPoint;
  BeginWaitCursor();
  EXPECT_EQ(screen_->cursor, crHourGlass);
  BeginWaitCursor();
  EndWaitCursor();
  // The inner End leaves the hourglass on; only the outer one brings back -21.
  EXPECT_EQ(screen_->cursor, crHourGlass);
  EndWaitCursor();
  EXPECT_EQ(screen_->cursor, crHandPoint);
}

TEST_F(WaitCursorTest, UnmatchedEndShowsDefaultCursor) {
  // Starting from the hourglass makes the change to crDefault visible.
  screen_->cursor = crHourGlass;
  EndWaitCursor();
  EXPECT_EQ(screen_->cursor, crDefault);
}

TEST(NameText, TimeStampedNameJoinsShortDateAndMillisecondTime) {
  const std::string name = TimeStampedName("Hiba");
  // The time of the call is not known in advance, so only the positions of digits and separators
  // are compared.
  EXPECT_TRUE(testing::MatchesShape(name, "Hiba_9999. 99. 99._99:99:99.999")) << name;
}

TEST(NameText, TimeStampedNameFollowsTheShortDateFormat) {
  // This is a copy. The settings are shared, so they are put back before the check and later tests
  // see the old format.
  const rtl::TFormatSettings saved = rtl::FormatSettings();
  rtl::FormatSettings().ShortDateFormat = "dd/mm/yyyy";
  rtl::FormatSettings().DateSeparator = '-';
  const std::string name = TimeStampedName("X");
  rtl::FormatSettings() = saved;
  EXPECT_TRUE(testing::MatchesShape(name, "X_99-99-9999_99:99:99.999")) << name;
}

TEST(NameText, RemoveSpacesKeepsOtherWhiteSpace) {
  EXPECT_EQ(RemoveSpaces(" 1 234\t5 "), "1234\t5");
  EXPECT_EQ(RemoveSpaces(""), "");
}

TEST(NameText, UpperLastSegment) {
  const struct {
    const char* text;
    const char* result;
  } cases[] = {
      {"dbo.Partner.nev", "NEV"},       {"nev", "NEV"}, {"t.", ""}, {"", ""},
      {"a.\xE1rv\xEDz", "\xE1RV\xEDZ"},  // accented letters stay as they are
  };
  for (const auto& c : cases) EXPECT_EQ(UpperLastSegment(c.text), c.result) << c.text;
}

class VersionInfoTest : public ::testing::Test {
 protected:
  win::testing::TemporaryDrives drives_;
  // The initializer uses drives_, which therefore has to be declared first.
  std::string root_ = drives_.AddDrive('C', win::DriveType::Fixed);
};

TEST_F(VersionInfoTest, ReadsFileAndProductVersions) {
  win::FixedVersionInfo version;
  // 65535 is the largest value of a 16-bit part; read as a signed number it would come out as -1.
  version.file = {4, 2, 65535, 7};
  version.product = {4, 3, 0, 12};
  win::testing::WritePeFile(root_ + "/Program Files/Tarvik/Tarvik.exe", win::testing::PeFormat::Pe32, version);

  TVersionInfo info;
  GetVersionInfo("C:\\Program Files\\Tarvik\\Tarvik.exe", info);
  EXPECT_EQ(info.FileVersion, "4.2.65535.7");
  EXPECT_EQ(info.FileMajor, 4);
  EXPECT_EQ(info.FileMinor, 2);
  EXPECT_EQ(info.FileRelease, 65535);
  EXPECT_EQ(info.FileBuild, 7);
  EXPECT_EQ(info.ProductVersion, "4.3.0.12");
  EXPECT_EQ(info.ProductMajor, 4);
  EXPECT_EQ(info.ProductMinor, 3);
  EXPECT_EQ(info.ProductRelease, 0);
  EXPECT_EQ(info.ProductBuild, 12);
}

TEST_F(VersionInfoTest, FileWithoutVersionResourceGivesZeroVersion) {
  win::testing::WritePeFile(root_ + "/NoVersion.exe", win::testing::PeFormat::Pe32Plus, std::nullopt);
  TVersionInfo info;
  // Old values are planted so that the test fails if the call leaves the structure untouched.
  info.ProductVersion = "stale";
  info.FileBuild = 9;
  GetVersionInfo("C:\\NoVersion.exe", info);
  EXPECT_EQ(info.ProductVersion, "0.0.0.0");
  EXPECT_EQ(info.FileVersion, "0.0.0.0");
  EXPECT_EQ(info.FileBuild, 0);
}

}  // namespace
}  // namespace vorax
