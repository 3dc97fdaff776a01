// The browse demo's machine: the article table its first start makes, and a later start that keeps
// it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ArticleTable.h"
#include "BrowseMachine.h"
#include "odbc/testing/WorkFolder.h"
#include "rtl/Cp1250.h"
#include "sqlserver/testing/OdbcSession.h"

namespace vorax::browse {
namespace {

using sqlserver::testing::OdbcRow;
using sqlserver::testing::OdbcSession;

constexpr int kRows = 1000;

std::string Select(const std::string& What) { return "SELECT " + What + " FROM " + kArticleTable; }

class BrowseMachineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    machine_ = new BrowseMachine(odbc::testing::ProcessFolder() / "machine");
    madeOnFirstStart_ = machine_->Start(kRows);
  }
  static void TearDownTestSuite() { delete machine_; }

  std::vector<OdbcRow> Query(const std::string& Sql) { return OdbcSession(machine_->ConnectionText()).Query(Sql); }
  std::string One(const std::string& Sql) { return Query(Sql).at(0).at(0).value_or("NULL"); }

  static BrowseMachine* machine_;
  static bool madeOnFirstStart_;
};

BrowseMachine* BrowseMachineTest::machine_ = nullptr;
bool BrowseMachineTest::madeOnFirstStart_ = false;

TEST_F(BrowseMachineTest, TheFirstStartMakesTheArticlesNumberedFromOne) {
  EXPECT_TRUE(madeOnFirstStart_);
  EXPECT_EQ(One(Select("COUNT(*)")), std::to_string(kRows));
  EXPECT_EQ(Query(Select("MIN(Azonosito), MAX(Azonosito), COUNT(DISTINCT Cikkszam)")).at(0),
            (OdbcRow{"1", std::to_string(kRows), std::to_string(kRows)}));
  EXPECT_EQ(Query(Select("Cikkszam, Keszleten") + " WHERE Azonosito IN (1, 3) ORDER BY Azonosito"),
            (std::vector<OdbcRow>{{"C-0000001", "1"}, {"C-0000003", "0"}}));
}

TEST_F(BrowseMachineTest, NamesAreHungarianInWindows1250AndSortApartFromTheKeys) {
  const std::vector<OdbcRow> names = Query(Select("Megnevezes") + " ORDER BY Azonosito");
  std::set<std::string> distinct;
  bool accented = false;
  for (const OdbcRow& row : names) {
    const std::string& name = row.at(0).value();
    distinct.insert(name);
    // Every byte is a character of Windows-1250: the accents are its single bytes, not UTF-8 pairs.
    EXPECT_EQ(rtl::Utf8ToCp1250(rtl::Cp1250ToUtf8(name)), name);
    accented = accented || name.find(rtl::W("ő")) != std::string::npos || name.find(rtl::W("ű")) != std::string::npos;
  }
  EXPECT_TRUE(accented);
  EXPECT_GT(distinct.size(), names.size() / 2);
  EXPECT_NE(Query(Select("Azonosito") + " ORDER BY Megnevezes, Azonosito").at(0).at(0), "1");
}

TEST_F(BrowseMachineTest, SomePricesAndDaysAreNullTheOthersInRange) {
  EXPECT_EQ(One(Select("COUNT(*)") + " WHERE Egysegar IS NULL"), std::to_string(kRows / 101));
  EXPECT_EQ(One(Select("COUNT(*)") + " WHERE Felvetel IS NULL"), std::to_string(kRows / 89));
  EXPECT_EQ(One(Select("COUNT(*)") + " WHERE Egysegar < 99 OR Egysegar > 9999"), "0");
  EXPECT_EQ(Query(Select("MIN(Felvetel), MAX(Felvetel)")).at(0).at(0).value().substr(0, 4), "2005");
  EXPECT_EQ(One(Select("COUNT(*)") + " WHERE Felvetel >= '2025-01-01'"), "0");
}

TEST_F(BrowseMachineTest, ALaterStartKeepsTheTableAndTheLogin) {
  BrowseMachine again(machine_->Root());
  EXPECT_FALSE(again.Start(kRows + 5));
  EXPECT_EQ(again.ConnectionText(), machine_->ConnectionText());
  EXPECT_EQ(OdbcSession(again.ConnectionText()).Query(Select("COUNT(*)")).at(0).at(0), std::to_string(kRows));
  EXPECT_EQ(std::filesystem::status(again.PasswordFile()).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace vorax::browse
