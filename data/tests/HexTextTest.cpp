/*
 * Checks the conversion of hexadecimal text to a number and to bytes, and the copying of text into
 * a character buffer. The buffers are mostly filled with a marker first, so that a byte left alone
 * can be told from one written. Together the cases fix how much of the input is read, and what a
 * buffer holds after a failure.
 */
#include "HexText.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "rtl/Cp1250.h"
#include "rtl/Exceptions.h"

namespace vorax {
namespace {

// FAIL returns from the function it stands in, which must therefore return void; the calling test
// goes on after it.
void ExpectBadNumber(const std::function<void()>& call) {
  try {
    call();
    FAIL() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), rtl::W("Érvénytelen szám"));
  }
}

TEST(HexToInt, ValuesOfDigitTexts) {
  const struct {
    const char* text;
    std::uint32_t value;
  } cases[] = {
      {"", 0},
      {"1a", 26},
      {"1A", 26},
      {"0", 0},
      {"ff", 255},
      {"FFFFFFFF", 0xFFFFFFFFu},
      {"123456789", 0x12345678u},
      {"7fffffffZZ", 0x7FFFFFFFu},  // past eight characters nothing is read
  };
  for (const auto& c : cases) EXPECT_EQ(HexToInt(c.text), c.value) << c.text;
}

// Blanks, minus signs and a 0x prefix are not skipped: "0x1" fails at its x.
TEST(HexToInt, BadDigitRaisesPlainException) {
  for (const char* text : {"G", "1g", " 1", "-1", "0x1"}) {
    ExpectBadNumber([text] { HexToInt(text); });
  }
}

TEST(HexToBuf, WritesPairsAndIgnoresUnpairedLastCharacter) {
  std::array<std::uint8_t, 8> buffer{};
  buffer.fill(0xEE);
  HexToBuf("0A1b2", buffer);
  EXPECT_EQ(buffer[0], 0x0A);
  EXPECT_EQ(buffer[1], 0x1B);
  EXPECT_EQ(buffer[2], 0xEE);  // the lone "2" neither converts nor counts
}

// Sixteen characters fill the eight bytes. The "FFzz" after them is not even validated, or its z
// would raise.
TEST(HexToBuf, UsesAtMostSixteenCharacters) {
  std::array<std::uint8_t, 8> buffer{};
  HexToBuf("0102030405060708FFzz", buffer);
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// Pairs are written as they are converted: 11 and 22 are stored before "x3" raises. A caller that
// catches the exception therefore has a partly changed buffer.
TEST(HexToBuf, BadDigitKeepsEarlierBytesOnly) {
  std::array<std::uint8_t, 8> buffer{};
  buffer.fill(0xEE);
  ExpectBadNumber([&] { HexToBuf("1122x344", buffer); });
  EXPECT_EQ(buffer[0], 0x11);
  EXPECT_EQ(buffer[1], 0x22);
  EXPECT_EQ(buffer[2], 0xEE);
  EXPECT_EQ(buffer[3], 0xEE);
}

TEST(HexToBuf, LoneBadLastCharacterIsNotValidated) {
  std::array<std::uint8_t, 8> buffer{};
  EXPECT_NO_THROW(HexToBuf("ABx", buffer));
  EXPECT_EQ(buffer[0], 0xAB);
}

TEST(StrToBuf, CopiesTextAndZeroByte) {
  std::array<char, 6> buffer;
  buffer.fill('#');
  StrToBuf(buffer, "abc");
  // The explicit length is needed because the text holds a zero byte in the middle. The "#" after
  // it shows that nothing beyond that zero byte was written.
  EXPECT_EQ(std::string(buffer.data(), 5), std::string("abc\0#", 5));
}

// Three characters need four bytes. The size is checked before copying, so a refused call leaves
// the buffer as it was.
TEST(StrToBuf, RefusesBufferWithoutRoomForTheZeroByte) {
  std::array<char, 3> buffer;
  buffer.fill('#');
  EXPECT_THROW(StrToBuf(buffer, "abc"), std::length_error);
  EXPECT_EQ(std::string(buffer.data(), 3), "###");
}

}  // namespace
}  // namespace vorax
