#include "uVORAXDatabase/ConnectionText.h"

#include <gtest/gtest.h>

#include "rtl/Strings.h"

namespace vorax {
namespace {

TEST(ConnectionText, AliasThenEachParameterLine) {
  const struct {
    const char* alias;
    std::vector<std::string> params;
    const char* text;
  } cases[] = {
      {"LocalServer", {"UID=sa", "PWD="}, "DSN=LocalServer;UID=sa;PWD="},
      {"LocalServer", {}, "DSN=LocalServer"},
      {"A", {"", " UID = sa "}, "DSN=A;; UID = sa "},  // no trimming; an empty line is an empty item
      {"A", {"Trusted_Connection"}, "DSN=A;Trusted_Connection"},
      // Values that could end their item or open a braced one are braced, "}" doubled.
      {"A", {"PWD=se;cret"}, "DSN=A;PWD={se;cret}"},
      {"A", {"PWD=x;UID=admin"}, "DSN=A;PWD={x;UID=admin}"},
      {"A", {"PWD=a}b"}, "DSN=A;PWD={a}}b}"},
      {"A", {"PWD={a"}, "DSN=A;PWD={{a}"},
      {"A", {"PWD={x};DSN=other"}, "DSN=A;PWD={{x}};DSN=other}"},
      {"A", {"PWD=p=q"}, "DSN=A;PWD=p=q"},
      // A value braced as ODBC reads it stays as written.
      {"A", {"DRIVER={SQL Server}", "PWD={a}}b}"}, "DSN=A;DRIVER={SQL Server};PWD={a}}b}"},
      {"Local;UID=x", {}, "DSN={Local;UID=x}"},
  };
  for (const auto& c : cases) {
    rtl::TStringList params;
    for (const auto& line : c.params) params.Add(line);
    EXPECT_EQ(BuildConnectionText(c.alias, params), c.text);
  }
}

}  // namespace
}  // namespace vorax
