// Connection strings, database names and catalog patterns (white-box).
#include <gtest/gtest.h>

#include "driver/server/CatalogListing.h"
#include "driver/odbc/DataSource.h"
#include "driver/server/Server.h"

namespace sqlserver {
namespace {

// Keywords are found in any letter case but keep their spelling and place, and blanks around names
// and values are dropped.
TEST(NamesTest, ConnectionStringsKeepOrderAndBracedValues) {
  ConnectionString s = ConnectionString::Parse("DSN=Local Server; uid = sa ;PWD={a;b}}c};DATABASE=shop");
  EXPECT_EQ("Local Server", s.Get("dsn"));
  EXPECT_EQ("sa", s.Get("UID"));
  // Within braces a semicolon is data and a doubled closing brace stands for one.
  EXPECT_EQ("a;b}c", s.Get("PWD"));
  EXPECT_FALSE(s.Get("Driver").has_value());
  // Replaces the value in place, so DATABASE keeps its capitals.
  s.Set("database", "master");
  EXPECT_EQ("DSN=Local Server;uid=sa;PWD={a;b}}c};DATABASE=master", s.ToString());
  // Empty items vanish, while the blank inside "b c" stays.
  EXPECT_EQ((std::vector<std::string>{"a", "b c", "d"}), SplitList(" a, b c ,,d "));
}

TEST(NamesTest, DatabaseNamesCannotLeaveTheDataFolder) {
  for (const char* good : {"master", "shop", "Bolt 2", "raktár"}) EXPECT_TRUE(Server::IsValidName(good)) << good;
  for (const char* bad : {"", "../shop", "a/b", "a\\b", ".hidden", "tab\there"})
    EXPECT_FALSE(Server::IsValidName(bad)) << bad;
  // One character more than the 128 SQL Server allows in a name.
  EXPECT_FALSE(Server::IsValidName(std::string(129, 'x')));
}

TEST(NamesTest, CatalogPatternsFollowLike) {
  struct Case {
    const char* text;
    const char* pattern;
    bool matches;
  };
  // The percent sign also matches nothing, as the empty text shows. A backslash makes the
  // underscore literal, so DBAX fails where DB_X matches.
  const Case cases[] = {
      {"DBVerzio", "%", true},   {"DBVerzio", "dbverzio", true},
      {"DBVerzio", "DB%", true}, {"DBVerzio", "DB_erzio", true},
      {"DBVerzio", "DB", false}, {"DB_X", "DB\\_X", true},
      {"DBAX", "DB\\_X", false}, {"", "%", true},
      {"a", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.matches, MatchesPattern(c.text, c.pattern)) << c.text << " ~ " << c.pattern;
}

}  // namespace
}  // namespace sqlserver
