/*
 * Checks that TProfile turns a settings text into one entry per line, blank lines and comments
 * included, in the order of the text.
 */
#include "rtl/Profile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace rtl {
namespace {

// The line walk that the settings files are read with.
TEST(TProfile, EveryLineKeepsItsPlaceKindNameAndValue) {
  const TProfile profile(" ; comment\r\n\r\n[ drives ]\nC = fixed, / \r\n# note = x\nno value\n key=\n[open");
  using Kind = TProfile::Kind;
  // An empty value and no value differ: "key=" gives an empty text, "no value" gives nullopt. Only
  // ";" starts a comment here, so "# note" is a key, and so is "[open", which lacks its closing
  // bracket.
  const struct {
    Kind kind;
    const char* name;
    std::optional<std::string> value;
  } expected[] = {
      {Kind::Other, "", std::nullopt}, {Kind::Other, "", std::nullopt},    {Kind::Section, "drives", std::nullopt},
      {Kind::Key, "C", "fixed, /"},    {Kind::Key, "# note", "x"},         {Kind::Key, "no value", std::nullopt},
      {Kind::Key, "key", ""},          {Kind::Key, "[open", std::nullopt},
  };
  ASSERT_EQ(profile.Lines().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const TProfile::Line& line = profile.Lines()[i];
    EXPECT_EQ(line.kind, expected[i].kind) << "line " << i + 1;
    EXPECT_EQ(line.name, expected[i].name) << "line " << i + 1;
    EXPECT_EQ(line.value, expected[i].value) << "line " << i + 1;
  }
}

}  // namespace
}  // namespace rtl
