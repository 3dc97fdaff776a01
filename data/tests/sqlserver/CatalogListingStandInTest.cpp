// The catalog and table listings of the connection component on the SQL Server stand-in: what
// a login may use, refused databases, the order of each list, the catalog a temporary
// connection starts in, and that the component's own connection is left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RaisedError.h"
#include "RunSql.h"
#include "StandInDataSource.h"
#include "TemporaryErrorLog.h"
#include "rtl/Cp1250.h"
#include "rtl/Strings.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/TVORAXQuery.h"
#include "uVORAXDatabase/TVORAXSQL.h"

namespace vorax {
namespace {

using testing::kFirstDatabase;
using testing::kRefusedDatabase;
using testing::kSaPassword;
using testing::kSecondDatabase;
using testing::kStandInAlias;
using testing::kVoraxPassword;
using testing::Raised;
using testing::RunSql;
using Lines = std::vector<std::string>;

// Copies the list line by line into a vector, so that a whole listing can be compared in one
// expectation and is printed in full when it differs. An empty list gives an empty vector.
Lines LinesOf(const rtl::TStrings& list) {
  Lines lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Get(i));
  return lines;
}

// Only a whole line that matches exactly counts, case included: "Alpha" is not found in a list
// that holds "alpha" or "Alpha2".
bool Contains(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Gives each test its own connection, named but neither logged in nor opened. A test calls Login,
// sets a catalog if it needs one, and only then opens. The list starts with the line "stale",
// which shows afterwards whether a listing cleared it or never touched it.
class CatalogListingTest : public ::testing::Test {
 protected:
  CatalogListingTest() {
    owner_->SetName("dmMain");
    db_->SetName("dbMain");
    db_->SetAliasName(kStandInAlias);
    list_.Add("stale");
  }
  void Login(const std::string& user, const std::string& password) {
    // Both entries are added to the parameters already there, so a test calls this once, before
    // Open.
    db_->Params()->Add("UID=" + user);
    db_->Params()->Add("PWD=" + password);
  }
  // The catalog the connection is in, as the driver reports it.
  std::string ConnectionCatalog() {
    // Room for 128 characters, the longest name SQL Server allows, and the terminator. The zeros
    // make the result an empty string if the call fails without writing.
    char name[129] = {};
    std::int32_t length = 0;
    EXPECT_EQ(
        VORAXGetConnectionParameters(&db_->ConnectionHandle(), SQL_ATTR_CURRENT_CATALOG, name, sizeof name, &length),
        VORAX_SUCCESS);
    return name;
  }
  // A query without options on the component's own connection, opened on Lines.
  TVORAXQuery* OpenQuery(const Lines& lines) {
    // The query is handed to owner_, but a caller may delete it sooner, as Column does. The
    // database and the text have to be in place before Open.
    auto* query = new TVORAXQuery(owner_.get());
    query->SetName("qySQL");
    query->SetOptions({});
    query->SetDatabase(db_);
    for (const std::string& line : lines) query->SQL()->Add(line);
    query->Open();
    return query;
  }
  // Returns the first column of each row as text, in the order the server sends the rows. The
  // query is destroyed on return, so it is no longer among the connection's datasets when a test
  // goes on to call a listing.
  Lines Column(const Lines& select) {
    std::unique_ptr<TVORAXQuery> query(OpenQuery(select));
    Lines values;
    while (!query->Eof()) {
      values.push_back(query->Fields()->Items(0)->GetAsString());
      query->Next();
    }
    return values;
  }
  void Recreate(const std::string& table) {
    // The result of the DROP is ignored, because the table may not exist yet. A table left by an
    // earlier run would make the CREATE fail.
    RunSql(*db_, ("DROP TABLE " + table).c_str());
    RunSql(*db_, ("CREATE TABLE " + table + " (a int)").c_str());
  }

  // Declared first and therefore destroyed last, after the owner.
  testing::TemporaryErrorLog log_;
  // Has to stand before db_, whose initializer already calls owner_.get().
  std::unique_ptr<rtl::TComponent> owner_ = std::make_unique<rtl::TComponent>(nullptr);
  TVORAXDatabase* db_ = new TVORAXDatabase(owner_.get());
  rtl::TStringList list_;
};

TEST_F(CatalogListingTest, AFullLoginGetsEveryCatalogInTheServersOrder) {
  Login("sa", kSaPassword);
  db_->Open();
  // The expected list comes from the server itself, so databases that the test does not know of do
  // no harm. The loop below makes sure that this list holds the four known ones, since two lists
  // with the same gap would compare equal.
  const Lines server = Column({"SELECT name", "FROM sysdatabases"});
  for (const char* name : {"master", kFirstDatabase, kSecondDatabase, kRefusedDatabase}) {
    EXPECT_TRUE(Contains(server, name)) << name;
  }
  db_->GetCatalogs(&list_);
  EXPECT_EQ(LinesOf(list_), server);
  EXPECT_EQ(db_->ComponentCount(), 0);  // the temporary connection is gone
  EXPECT_EQ(log_.Read(), "");
}

TEST_F(CatalogListingTest, ARefusedCatalogIsLeftOutAndLogged) {
  Login("vorax", kVoraxPassword);
  db_->Open();
  // The server names the refused database to this login as well, so the expectation is the
  // server's list without that one name, the rest in unchanged order.
  Lines expected = Column({"SELECT name", "FROM sysdatabases"});
  std::erase(expected, kRefusedDatabase);
  db_->GetCatalogs(&list_);
  EXPECT_EQ(LinesOf(list_), expected);
  // The refusal does not reach the caller as an error. It is found in the log, with the database
  // name in quotes and the place where the switch failed.
  const std::string log = log_.Read();
  EXPECT_NE(log.find("Hiba_"), std::string::npos) << log;
  EXPECT_NE(log.find(std::string("\"") + kRefusedDatabase + "\""), std::string::npos) << log;
  EXPECT_NE(log.find("TVORAXDatabase.SetCurrentCatalog>1"), std::string::npos) << log;
}

TEST_F(CatalogListingTest, ALostLinkEndsTheCatalogListingWithItsError) {
  Login("sa", kSaPassword);
  // The temporary connection takes the parameters too: its query runs, its first switch breaks.
  db_->Params()->Add("LinkFailAfter=1");
  db_->Open();
  const EVORAXError e = Raised([&] { db_->GetCatalogs(&list_); });
  EXPECT_EQ(e.ErrorCode(), VORAX_ERR_LINK_FAILURE);
  EXPECT_TRUE(e.Message().ends_with("TVORAXDatabase.SetCurrentCatalog>1")) << e.Message();
  // The old lines are gone although the listing failed. The temporary connection is released on
  // the error path too, and the component's own link stays open.
  EXPECT_FALSE(Contains(LinesOf(list_), "stale"));
  EXPECT_EQ(db_->ComponentCount(), 0);
  EXPECT_TRUE(db_->GetConnected());
}

TEST_F(CatalogListingTest, TablesOfTheCurrentCatalogInTheOrderOfTheirNames) {
  Login("sa", kSaPassword);
  db_->SetCurrentCatalog(kFirstDatabase);
  db_->Open();
  // Made in the other database, so that its absence from the list below shows that only the
  // current catalog is read.
  Recreate("OnlyInFirst");
  db_->SetCurrentCatalog(kSecondDatabase);
  // The view selects from Alpha, so it is dropped before that table is made anew and created again
  // after it.
  RunSql(*db_, "DROP VIEW AView");
  // Created out of alphabetical order, so a list in order of creation would fail the sort check.
  for (const char* table : {"Zeta", "Alpha", "Mid"}) Recreate(table);
  RunSql(*db_, "CREATE VIEW AView AS SELECT a FROM Alpha");
  db_->GetTableNames(&list_);
  const Lines tables = LinesOf(list_);
  EXPECT_TRUE(std::is_sorted(tables.begin(), tables.end())) << ::testing::PrintToString(tables);
  // System tables belong to the listing as well as the test's own; views do not.
  for (const char* name : {"Alpha", "Mid", "Zeta", "sysdatabases", "sysobjects"}) {
    EXPECT_TRUE(Contains(tables, name)) << name;
  }
  EXPECT_FALSE(Contains(tables, "AView"));
  EXPECT_FALSE(Contains(tables, "OnlyInFirst"));
  EXPECT_FALSE(Contains(tables, "stale"));
  EXPECT_EQ(db_->ComponentCount(), 0);
}

TEST_F(CatalogListingTest, WithoutACatalogTheTablesAreThoseOfTheLoginsDefault) {
  Login("sa", kSaPassword);
  db_->Open();
  // The test means something only while no catalog is set on the component.
  ASSERT_EQ(db_->CurrentCatalog(), "");
  // Created over the component's own connection, the table lands in the catalog the login starts
  // in. Finding it in the list shows that the temporary connection starts there too.
  Recreate("InMaster");
  db_->GetTableNames(&list_);
  EXPECT_TRUE(Contains(LinesOf(list_), "InMaster"));
  // Still runs when the expectation above fails, so the table does not stay behind in the login's
  // default catalog.
  RunSql(*db_, "DROP TABLE InMaster");
}

TEST_F(CatalogListingTest, BothListingsLeaveTheConnectionItsCatalogAndItsDatasets) {
  Login("sa", kSaPassword);
  db_->SetCurrentCatalog(kSecondDatabase);
  db_->Open();
  Recreate("Kept");
  RunSql(*db_, "INSERT INTO Kept VALUES (1)");
  RunSql(*db_, "INSERT INTO Kept VALUES (2)");
  TVORAXQuery* query = OpenQuery({"SELECT a", "FROM Kept", "ORDER BY a"});
  // Moves to the second row, whose value is 2. A listing that disturbed the position would show up
  // in the value read below.
  query->Next();
  db_->GetCatalogs(&list_);
  db_->GetTableNames(&list_);
  EXPECT_TRUE(Contains(LinesOf(list_), "Kept"));
  EXPECT_EQ(db_->CurrentCatalog(), kSecondDatabase);
  // The component's own value is checked above, the driver's here, because a switch made behind
  // the component would change only the latter.
  EXPECT_EQ(ConnectionCatalog(), kSecondDatabase);
  EXPECT_EQ(db_->Datasets(), std::vector<TVORAXDataset*>{query});
  EXPECT_EQ(query->PrepareState(), psPositioned);
  EXPECT_EQ(query->DataMode(), dsBrowse);
  EXPECT_EQ(query->FieldByName("a")->GetAsString(), "2");
  EXPECT_EQ(db_->ComponentCount(), 0);
  query->Close();
}

TEST_F(CatalogListingTest, AClosedConnectionRefusesBothListingsNamingItself) {
  Login("sa", kSaPassword);
  // One text serves both listings, so a refused GetTableNames is reported under
  // TVORAXDatabase.GetCatalogs>8 as well.
  const std::string expected = rtl::W("Ez a művelet csak nyitott adatbázison hajtható végre. Adatbázis: dbMain") +
                               "\r\nKomponens: " + rtl::W(" Hívó: ") + "TVORAXDatabase.GetCatalogs>8";
  const std::function<void()> listings[] = {[&] { db_->GetCatalogs(&list_); }, [&] { db_->GetTableNames(&list_); }};
  for (const auto& listing : listings) {
    const EVORAXError e = Raised(listing);
    EXPECT_EQ(e.ErrorCode(), VORAX_ERR_DATABASE_CLOSED);
    EXPECT_EQ(e.Message(), expected);
    // The refusal comes before the list is cleared, unlike a link lost on the way. The second
    // listing therefore still finds the line "stale".
    EXPECT_EQ(LinesOf(list_), Lines{"stale"});
    EXPECT_EQ(db_->ComponentCount(), 0);
  }
}

}  // namespace
}  // namespace vorax
