/*
 * Checks what Format builds from widths, precisions and type letters, and that a wrong or missing
 * argument raises EConvertError.
 */
#include "rtl/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "rtl/Exceptions.h"

namespace rtl {
namespace {

TEST(Format, IntegersTextsWidthsAndPrecisions) {
  struct Case {
    std::string actual;
    std::string expected;
  };
  const std::uint16_t word = 65535;
  const std::uint32_t dword = 4294967295u;
  // Precision pads numbers with zeros after the sign ("%.3d" of -5 is "-005") but cuts texts
  // ("%.2s" of "abcdef" is "ab"). Width pads with blanks, on the right after a minus. A negative
  // number in hex shows the size of its type: eight F for 32 bits, sixteen for 64.
  const Case cases[] = {
      {Format("%d.%d.%d.%d", word, 0, 12, 3), "65535.0.12.3"},
      {Format("%8.8x", 0x1a2b), "00001A2B"},
      {Format("%8.8x", -1), "FFFFFFFF"},
      {Format("%4.4x-%2.2x", 0xabcd, 0xf), "ABCD-0F"},
      {Format("%x", std::int64_t{-1}), "FFFFFFFFFFFFFFFF"},
      {Format("%.4d.%.2d.%.2d. ", 2004, 3, 7), "2004.03.07. "},
      {Format("%.3d", -5), "-005"},
      {Format("%5d|%-5d|", 42, 42), "   42|42   |"},
      {Format("%u", -1), "4294967295"},
      {Format("%d", dword), "4294967295"},  // an unsigned 32-bit value keeps its value
      {Format("'%s' is %s", "x", std::string("y")), "'x' is y"},
      {Format("%.2s|%4s|%-4s|", "abcdef", "ab", "ab"), "ab|  ab|ab  |"},
      {Format("%s%s", 'c', std::string_view("v")), "cv"},
      {Format("100%% %D", 5), "100% 5"},
      {Format("no specifier"), "no specifier"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Format, MismatchedOrMissingArgumentsRaise) {
  EXPECT_THROW(Format("%d", "text"), EConvertError);
  EXPECT_THROW(Format("%s", 5), EConvertError);
  EXPECT_THROW(Format("%f", 5), EConvertError);
  // The format ends before a type letter follows the width.
  EXPECT_THROW(Format("%5", 5), EConvertError);
  try {
    Format("A %s and %s", "one");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "No argument for format 'A %s and %s'");
  }
}

}  // namespace
}  // namespace rtl
