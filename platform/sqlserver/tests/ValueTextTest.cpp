// Login password hashes and the datetime and GUID texts (white-box).
#include <gtest/gtest.h>

#include "driver/server/PasswordHash.h"
#include "driver/values/ValueText.h"

namespace sqlserver {
namespace {

// Checks the key derivation against a published answer, then the stored form built on it. The 64
// bytes asked for come back as 128 hex digits. Passwords are compared with regard to case.
TEST(PasswordHashTest, KnownAnswersAndVerification) {
  // RFC 7914, section 11.
  EXPECT_EQ(
      "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e30bd5"
      "09112041d3a19783",
      Pbkdf2Sha256Hex("passwd", "salt", 1, 64));
  std::string stored = HashPassword("Titok-1");
  EXPECT_TRUE(IsPasswordHash(stored));
  EXPECT_EQ(std::string::npos, stored.find("Titok"));
  EXPECT_TRUE(VerifyPassword("Titok-1", stored));
  EXPECT_FALSE(VerifyPassword("titok-1", stored));
  EXPECT_NE(stored, HashPassword("Titok-1"));  // salted
  // A hash as data source entries already hold it: 4096 iterations, a 16-byte salt, 32 bytes.
  EXPECT_TRUE(VerifyPassword("Titok-1",
                             "pbkdf2-sha256$4096$000102030405060708090a0b0c0d0e0f$"
                             "5c63b333f994e92b4bb285e7a2cae0099d0a1e6074815a33e1f7e5a31cb171a0"));
  // Malformed entries must give a plain false: no fields at all, zero iterations, a salt that is
  // not hex, another scheme's name, and an iteration count of 2^32 - 1.
  for (const char* bad : {"", "Titok-1", "pbkdf2-sha256$0$00$00", "pbkdf2-sha256$10$zz$00", "md5$1$00$00",
                          "pbkdf2-sha256$4294967295$00$00"}) {
    EXPECT_FALSE(VerifyPassword("Titok-1", bad)) << bad;
  }
}

TEST(ValueTextTest, DateTimesParseRoundAndFormat) {
  struct Case {
    const char* text;
    const char* stored;  // after rounding to 1/300 s; empty for a refused text
  };
  // In the fourth case .999 s is 299.7 ticks and rounds to 300, a full second, which carries
  // through minute, hour and day into the next year. Refused texts include 29 February of a common
  // year and hour 24.
  const Case cases[] = {
      {"2024-02-29 23:59:58.996", "2024-02-29 23:59:58.997"},
      {"20240229", "2024-02-29 00:00:00.000"},
      {"2024.03.01 10:20", "2024-03-01 10:20:00.000"},
      {"1999-12-31T23:59:59.999", "2000-01-01 00:00:00.000"},
      {"2023-02-29", ""},
      {"2024-13-01", ""},
      {"2024-01-01 24:00:00", ""},
      {"yesterday", ""},
  };
  for (const Case& c : cases) {
    auto parts = ParseDateTime(c.text);
    if (*c.stored == '\0') {
      EXPECT_FALSE(parts.has_value()) << c.text;
      continue;
    }
    ASSERT_TRUE(parts.has_value()) << c.text;
    EXPECT_EQ(c.stored, FormatDateTime(RoundToDateTimeTicks(*parts))) << c.text;
  }
  std::int32_t days = 0;
  std::uint32_t ticks = 0;
  // Days count from 1900-01-01, so 2 January is day 1. One second is 300 ticks and 3333333 ns is
  // nearly one more, which rounds to 301.
  ToDaysAndTicks(DateTimeParts{1900, 1, 2, 0, 0, 1, 3333333}, days, ticks);
  EXPECT_EQ(1, days);
  EXPECT_EQ(301u, ticks);
  // Days before the base date are negative.
  EXPECT_EQ("1899-12-31 00:00:00.000", FormatDateTime(FromDaysAndTicks(-1, 0)));
}

TEST(ValueTextTest, GuidsKeepSqlServersByteOrder) {
  auto guid = ParseGuid("{6f9619ff-8b86-d011-b42d-00c04fc964ff}");
  ASSERT_TRUE(guid.has_value());
  EXPECT_EQ("6F9619FF-8B86-D011-B42D-00C04FC964FF", FormatGuid(*guid));
  // The first three groups are stored with their low byte first, so FF 19 96 6F reads 6F9619FF;
  // the last eight bytes keep their written order.
  const unsigned char stored[16] = {0xFF, 0x19, 0x96, 0x6F, 0x86, 0x8B, 0x11, 0xD0,
                                    0xB4, 0x2D, 0x00, 0xC0, 0x4F, 0xC9, 0x64, 0xFF};
  EXPECT_EQ("6F9619FF-8B86-D011-B42D-00C04FC964FF", FormatGuid(GuidFromBytes(stored)));
  // One digit short here, and a wrong separator in the next text.
  EXPECT_FALSE(ParseGuid("6F9619FF-8B86-D011-B42D-00C04FC964F").has_value());
  EXPECT_FALSE(ParseGuid("6F9619FF+8B86-D011-B42D-00C04FC964FF").has_value());
}

}  // namespace
}  // namespace sqlserver
