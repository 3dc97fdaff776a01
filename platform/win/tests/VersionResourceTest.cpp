/*
 * Checks that a fixed version record can be read from a PE image, both in memory and through a
 * Windows path, and that cut or damaged input yields no version. The parameterised tests build an
 * image for PE32 and PE32+ with BuildPeImage, then parse it whole, shortened or with chosen fields
 * overwritten. PutU32 and GetU32 do that patching at offsets which have to match the layout the
 * fixture writes. The remaining tests go through a temporary drive table and check how four
 * version parts pack into two double words.
 */
#include "win/VersionResource.h"

#include <gtest/gtest.h>

#include <cstring>

#include "win/testing/PeFixture.h"
#include "win/testing/TemporaryDrives.h"

namespace win {
namespace {

using testing::BuildPeImage;
using testing::PeFormat;
using testing::TemporaryDrives;

// The two halves differ, so mixing up file and product fails the comparison; 65535 and 0 are the
// limits of a 16-bit part.
const FixedVersionInfo kVersion{{1, 2, 3, 4}, {5, 6, 65535, 0}};

// Overwrites four bytes, lowest first: 0x00005A4E becomes 4E 5A 00 00. The image never grows,
// since at() throws for an offset outside it.
void PutU32(std::vector<std::uint8_t>& image, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) image.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

// Starts from the highest byte, at + 3, and shifts down to the lowest, so it reads back what
// PutU32 writes.
std::uint32_t GetU32(const std::vector<std::uint8_t>& image, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | image.at(at + i);
  return value;
}

class VersionOfFormat : public ::testing::TestWithParam<PeFormat> {};

TEST_P(VersionOfFormat, FixtureVersionIsReadBack) {
  const auto image = BuildPeImage(GetParam(), kVersion);
  const auto version = ParseFixedVersionInfo(image);
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(*version, kVersion);
}

TEST_P(VersionOfFormat, ImageWithoutVersionResourceHasNoVersion) {
  EXPECT_FALSE(ParseFixedVersionInfo(BuildPeImage(GetParam(), std::nullopt)).has_value());
}

TEST_P(VersionOfFormat, EveryTruncationHasNoVersion) {
  const auto image = BuildPeImage(GetParam(), kVersion);
  // The full image has 1024 bytes: 0x200 for headers and a section padded to 0x200. Losing just
  // the last padding byte must already fail, because the section's raw size then reaches past the
  // end.
  for (std::size_t length = 0; length < image.size(); ++length) {
    const std::vector<std::uint8_t> cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length));
    ASSERT_FALSE(ParseFixedVersionInfo(cut).has_value()) << "length " << length;
  }
}

// Damage at each place the reader follows: an offset or count pointing outside the file, or a
// wrong marker, must give "no version" (and, under the sanitizers, no stray read).
TEST_P(VersionOfFormat, DamagedImagesHaveNoVersion) {
  const auto good = BuildPeImage(GetParam(), kVersion);
  const std::uint32_t pe = GetU32(good, 0x3C);
  // The signature takes 4 bytes and the COFF header 20, so with pe at 0x80 the optional header
  // starts at 0x98. The directories follow at 0xF8 (PE32) or 0x108 (PE32+), the section table at
  // 0x178 or 0x188.
  const std::uint32_t optional = pe + 24;
  const std::uint32_t directories = optional + (GetParam() == PeFormat::Pe32Plus ? 112 : 96);
  const std::uint32_t sections = optional + (GetParam() == PeFormat::Pe32Plus ? 240 : 224);
  // File offset of the resource section. The writes below count from it: type directory at 0,
  // language directory at 0x30, data entry at 0x48, version block at 0x58. A layout change in the
  // fixture must be repeated here.
  const std::uint32_t resources = 0x200;
  struct Write {
    std::size_t at;
    std::uint32_t value;
  };
  struct Damage {
    const char* what;
    // The entry count case needs two writes: changing the type from 16 to 3 keeps the search from
    // ending at the first entry, so the huge count comes into play.
    std::vector<Write> writes;
  } const damages[] = {
      {"DOS magic", {{0, 0x00005A4E}}},
      {"PE header offset past the end", {{0x3C, 0xFFFFFFF0u}}},
      {"PE signature", {{pe, 0x00004551}}},
      {"optional header magic", {{optional, 0x0000030B}}},
      {"directory count without resources", {{directories - 4, 2}}},
      {"resource address outside every section", {{directories + 16, 0x7FFFFFF0u}}},
      {"section raw data past the end", {{sections + 20, 0xFFFFFF00u}}},
      {"section raw size past the end", {{sections + 16, 0x10000}}},
      {"no RT_VERSION entry", {{resources + 16, 3}}},
      {"entry count past the section", {{resources + 12, 0x7FFF0000u}, {resources + 16, 3}}},
      {"type entry not a directory", {{resources + 20, 0x18}}},
      {"type directory offset past the section", {{resources + 20, 0x8000FFF0u}}},
      {"language entry a directory", {{resources + 0x30 + 20, 0x80000048u}}},
      {"data address past the image", {{resources + 0x48, 0x00FFFFFFu}}},
      {"data size past the section", {{resources + 0x4C, 0x00100000u}}},
      {"block length past the data", {{resources + 0x58, 0x0000FFFFu}}},
      {"key", {{resources + 0x58 + 6, 0x00530057u}}},
      {"fixed record signature", {{resources + 0x58 + 40, 0xFEEF04BCu}}},
  };
  for (const auto& damage : damages) {
    // A fresh copy per case keeps one damage from hiding the effect of another.
    auto image = good;
    for (const auto& write : damage.writes) PutU32(image, write.at, write.value);
    EXPECT_FALSE(ParseFixedVersionInfo(image).has_value())
        << damage.what << " (" << ::testing::PrintToString(GetParam() == PeFormat::Pe32 ? "PE32" : "PE32+") << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(PeFormats, VersionOfFormat, ::testing::Values(PeFormat::Pe32, PeFormat::Pe32Plus));

TEST(VersionResource, FilesAreReadThroughWindowsPaths) {
  TemporaryDrives drives;
  const std::string c = drives.AddDrive('C', DriveType::Fixed);
  testing::WritePeFile(c + "/Program Files/Tarvik/App/Main.exe", PeFormat::Pe32, testing::SameVersion({2, 0, 1, 7}));
  // The text passes a check of the first two bytes, so a later check has to reject it.
  TemporaryDrives::WriteFile(c + "/readme.txt", "MZ is how this text begins, but it is no program.\n");

  // Case and separators differ from the host path, so this succeeds only if the lookup ignores
  // case below the drive's folder.
  const auto version = ReadFixedVersionInfo("C:\\program files\\TARVIK\\app\\main.exe");
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(version->product, (VersionNumber{2, 0, 1, 7}));
  EXPECT_EQ(version->file, (VersionNumber{2, 0, 1, 7}));
  EXPECT_FALSE(ReadFixedVersionInfo("C:\\readme.txt").has_value());
  EXPECT_FALSE(ReadFixedVersionInfo("C:\\missing.exe").has_value());
  EXPECT_FALSE(ReadFixedVersionInfo("C:\\").has_value());
}

// The high word comes first: 0x00010002 gives 1 and 2, 0xFFFF0004 gives 65535 and 4, and the way
// back must restore both values.
TEST(VersionNumber, PartsAreTheWordsOfTheDoubleWords) {
  const auto v = VersionNumber::FromDoubleWords(0x00010002u, 0xFFFF0004u);
  EXPECT_EQ(v, (VersionNumber{1, 2, 65535, 4}));
  EXPECT_EQ(v.MostSignificant(), 0x00010002u);
  EXPECT_EQ(v.LeastSignificant(), 0xFFFF0004u);
}

}  // namespace
}  // namespace win
