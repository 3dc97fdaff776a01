// The version steps of the update run: the version table, the newer version folders with their
// scripts in number order, the version record, and the failure blocks of failing scripts.
#include <gtest/gtest.h>

#include <ostream>

#include "UpdateRunFixture.h"

namespace vorax::setup::testing {
namespace {

// Checks how an update run brings databases from their recorded version to the newest version
// folder of the package. A test prepares the databases and the package first, then calls Run(),
// and afterwards reads the tables, the version rows, the progress bar, the dialogs and the failure
// log back. The table Naplo is the shared trace: each newer script inserts its own name, so its
// rows show which scripts ran and in what order. The later tests cover a second start, failing
// scripts, the choice of databases and a package without scripts.
class ThreeVersionsTest : public UpdateRunTest {
 protected:
  // Scripts of 1.0.0.0 (the installation's own version), ver1.1.0.0 and Ver 1.2.0.0 that leave
  // their trace in the table Naplo, which the oldest of them would drop.
  void WriteThreeVersions() {
    WriteScript("1.0.0.0\\1.sql", "DROP TABLE Naplo\r\n");
    // Written before 9_a on purpose: the run must order by the leading number, 1, 9, 10, whereas a
    // plain text sort would put 10_b ahead of 9_a.
    WriteScript("ver1.1.0.0\\10_b.sql", "INSERT INTO Naplo VALUES('10_b')\r\n");
    // The accented comment line and the closing GO with nothing after it must not disturb the
    // batch; the INSERT still leaves exactly one row.
    WriteScript("ver1.1.0.0\\9_a.sql", "-- a második\r\nINSERT INTO Naplo VALUES('9_a')\r\nGO\r\n");
    WriteScript("ver1.1.0.0\\1.sql", "INSERT INTO Naplo VALUES('1')\r\n");
    // Neither the folder name, with its "Ver " prefix, nor a script name without a number may keep
    // this script from running.
    WriteScript("Ver 1.2.0.0\\frissítés.sql", "INSERT INTO Naplo VALUES('ékezet')\r\n");
  }
};

// One state of the version table and what the run must make of it. The vector naplo holds the
// expected rows in execution order, versions one entry for each row of DBVerzio. PrintTo makes
// GoogleTest show the case name instead of the raw content.
struct VersionTableCase {
  const char* name;
  const char* setup;  // the version table before the run; null: none
  std::vector<std::string> naplo;
  std::vector<std::string> versions;
  friend void PrintTo(const VersionTableCase& c, std::ostream* os) { *os << c.name; }
};

class VersionTableTest : public ThreeVersionsTest, public ::testing::WithParamInterface<VersionTableCase> {};

TEST_P(VersionTableTest, RunsTheNewerFoldersAndRecordsTheLastOne) {
  const VersionTableCase& c = GetParam();
  const std::string db = CreateDatabase("A");
  Execute(db, "CREATE TABLE Naplo(Sor varchar(20))");
  if (c.setup != nullptr) Execute(db, c.setup);
  WritePackage();
  WriteThreeVersions();

  Run();

  // Read without ORDER BY, so the comparison relies on the rows coming back in the order they were
  // inserted.
  EXPECT_EQ(Column(db, "SELECT Sor FROM Naplo"), c.naplo);
  EXPECT_EQ(Versions(db), c.versions);
  EXPECT_EQ(fmMain->ProgressBar->Max(), 5);
  EXPECT_EQ(fmMain->ProgressBar->Position(), 5) << "folders not run advance by their script counts";
  EXPECT_EQ(DialogTexts(), (std::vector<std::string>{"A frissítés befejeződött!"}));
  EXPECT_EQ(FailureLog(), "<missing>");
}

const std::vector<std::string> kAllNewer{"1", "9_a", "10_b", rtl::W("ékezet")};

INSTANTIATE_TEST_SUITE_P(
    , VersionTableTest,
    ::testing::Values(
        VersionTableCase{"NoVersionTable", nullptr, kAllNewer, {"1.2.0.0"}},
        VersionTableCase{"NoRow", "CREATE TABLE DBVerzio(dbVer varchar(20))", kAllNewer, {"1.2.0.0"}},
        // A row without a version counts as the installation's version and is updated.
        VersionTableCase{"NullRow",
                         "CREATE TABLE DBVerzio(dbVer varchar(20))\r\nINSERT INTO DBVerzio VALUES(NULL)",
                         kAllNewer,
                         {"1.2.0.0"}},
        VersionTableCase{"EmptyRow",
                         "CREATE TABLE DBVerzio(dbVer varchar(20))\r\nINSERT INTO DBVerzio VALUES('')",
                         kAllNewer,
                         {"1.2.0.0"}},
        VersionTableCase{"RecordedMiddleVersion",
                         "CREATE TABLE DBVerzio(dbVer varchar(20))\r\nINSERT INTO DBVerzio VALUES('1.1.0.0')",
                         {rtl::W("ékezet")},
                         {"1.2.0.0"}},
        VersionTableCase{"EveryFolderOlder",
                         "CREATE TABLE DBVerzio(dbVer varchar(20))\r\nINSERT INTO DBVerzio VALUES('1.10.0.0')",
                         {},
                         {"1.10.0.0"}},
        // The first row counts; every row is updated.
        VersionTableCase{"TwoRows",
                         "CREATE TABLE dbverzio(dbVer varchar(20))\r\nINSERT INTO dbverzio VALUES('1.1.0.0')\r\n"
                         "INSERT INTO dbverzio VALUES('0.1.0.0')",
                         {rtl::W("ékezet")},
                         {"1.2.0.0", "1.2.0.0"}}),
    [](const auto& test) { return std::string(test.param.name); });

// Guards against leaving the NULL row in place, for instance by inserting a second row beside it:
// the next start would read NULL again and repeat the scripts, giving eight rows in Naplo instead
// of four.
TEST_F(ThreeVersionsTest, AVersionRowWithoutAVersionIsWrittenOnceAndItsScriptsRunOnce) {
  const std::string db = CreateDatabase("A");
  Execute(db,
          "CREATE TABLE Naplo(Sor varchar(20))\r\nCREATE TABLE DBVerzio(dbVer varchar(20))\r\n"
          "INSERT INTO DBVerzio VALUES(NULL)");
  WritePackage();
  WriteThreeVersions();

  Run();
  // The next start of the program finds the version written.
  delete fmMain;
  // The global must not keep pointing at the deleted form while the next one is being created.
  fmMain = nullptr;
  application_.CreateForm(fmMain);
  fmMain->SpeedButton_Start->Click();

  EXPECT_EQ(Column(db, "SELECT Sor FROM Naplo"), kAllNewer);
  EXPECT_EQ(Versions(db), (std::vector<std::string>{"1.2.0.0"}));
}

TEST_F(UpdateRunTest, AFailingScriptIsLoggedWholeAndTheRunGoesOn) {
  const std::string db = CreateDatabase("A");
  WritePackage();
  // Three batches split by GO: the first succeeds, the second fails because the table Nincs does
  // not exist, and the third must then never be reached.
  WriteScript("1.1.0.0\\1_hibás.sql",
              "-- első lépés\r\nCREATE TABLE Jo(a int)\r\nGO\r\nINSERT INTO Nincs VALUES(1)\r\nGO\r\n"
              "CREATE TABLE Kimarad(a int)\r\n");
  WriteScript("1.1.0.0\\2_utana.sql", "CREATE TABLE Utana(a int)\r\n");

  Run();

  EXPECT_TRUE(HasTable(db, "Jo"));
  EXPECT_FALSE(HasTable(db, "Kimarad")) << "a failed batch ends its script";
  EXPECT_TRUE(HasTable(db, "Utana"));
  EXPECT_EQ(Versions(db), (std::vector<std::string>{"1.1.0.0"})) << "the folder's version is still recorded";

  const std::string log = FailureLog();
  // The block quotes the whole script, including its GO lines and the batch that was not run, then
  // names the database and introduces the error message.
  const std::string head = rtl::W(
                               "<time> SQL script futtatása nem sikerült: 1_hibás.sql\r\n"
                               "--------------------------------------------------------\r\n"
                               "-- első lépés\r\nCREATE TABLE Jo(a int)\r\nGO\r\nINSERT INTO Nincs "
                               "VALUES(1)\r\nGO\r\nCREATE TABLE Kimarad(a int)\r\n"
                               "\r\n"
                               "Adatbázis: ") +
                           db + "\r\n" + rtl::W("Hibaüzenet: ");
  // Must be an ASSERT: with a log shorter than head, the substr below would throw instead of
  // reporting a mismatch.
  ASSERT_EQ(log.substr(0, head.size()), head);
  // The data layer's message with its own line breaks, then the block's empty line.
  const std::string message = log.substr(head.size());
  EXPECT_EQ(message.find("<time>"), std::string::npos) << "one block";
  // 42S02 is the ODBC state for a table that was not found, so the logged error is that of the
  // INSERT into Nincs.
  EXPECT_NE(message.find("42S02"), std::string::npos) << message;
  // Keeps size() - 4 in the next check from wrapping below zero, and requires some text before the
  // two line breaks.
  ASSERT_GE(message.size(), 6u);
  EXPECT_EQ(message.substr(message.size() - 4), "\r\n\r\n");
  // The run is over, but the operator is told that a step failed and where to read why.
  EXPECT_EQ(DialogTexts(), (std::vector<std::string>{FinishedWithFailures(1)}));
  EXPECT_EQ(dialogs_.Dialogs().at(0).icon, QMessageBox::Warning);
}

TEST_F(UpdateRunTest, EveryNewerScriptRunsOnEachSelectedDatabaseInTurn) {
  const std::string pest = CreateDatabase("Pest");
  const std::string buda = CreateDatabase("Buda");
  const std::string other = "X" + prefix_ + "Masik";
  // MainDB is compared without the case of a to z.
  const std::string upper = rtl::UpperCase(prefix_) + "Nagy";
  // Created directly, since the fixture's CreateDatabase would put the prefix in front of these
  // names.
  for (const std::string& name : {other, upper}) {
    sqlserver::testing::CreateDatabase((odbc::testing::ProcessFolder() / kLocalServer).string(), name);
  }
  // Makes 1.sql fail on this database alone, as Partner already exists. 2.sql fills just Kod, so
  // it works with this narrower table too, and the row and the version still arrive.
  Execute(buda, "CREATE TABLE Partner(Kod int)");
  WritePackage();
  WriteScript("1.1.0.0\\1.sql", "CREATE TABLE Partner(Kod int, Nev varchar(40))\r\n");
  WriteScript("1.1.0.0\\2.sql", "INSERT INTO Partner(Kod) VALUES(1)\r\n");

  Run();

  EXPECT_EQ(Versions(pest), (std::vector<std::string>{"1.1.0.0"}));
  EXPECT_EQ(Versions(buda), (std::vector<std::string>{"1.1.0.0"}));
  EXPECT_EQ(Versions(upper), (std::vector<std::string>{"1.1.0.0"}));
  EXPECT_EQ(Column(pest, "SELECT Kod FROM Partner"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(Column(buda, "SELECT Kod FROM Partner"), (std::vector<std::string>{"1"}));
  EXPECT_FALSE(HasTable(other, "DBVerzio")) << "a database whose name does not begin with MainDB";
  // Two scripts on three selected databases; counting the fourth would give 8.
  EXPECT_EQ(fmMain->ProgressBar->Max(), 6);
  const std::string log = FailureLog();
  // The line break after the name makes the search match the complete database name.
  EXPECT_NE(log.find(rtl::W("Adatbázis: ") + buda + "\r\n"), std::string::npos) << log;
  EXPECT_EQ(log.find(rtl::W("Adatbázis: ") + pest + "\r\n"), std::string::npos) << log;
}

TEST_F(UpdateRunTest, WithoutAScriptsFolderEveryDatabaseStillGetsItsVersionRecord) {
  const std::string fresh = CreateDatabase("Uj");
  const std::string recorded = CreateDatabase("Regi");
  Execute(recorded, "CREATE TABLE DBVerzio(dbVer varchar(20))\r\nINSERT INTO DBVerzio VALUES('2.0.0.0')");
  WritePackage();

  Run();

  EXPECT_EQ(Versions(fresh), (std::vector<std::string>{"1.0.0.0"}));
  // A recorded version above the installation's stays as it is and is not lowered to 1.0.0.0.
  EXPECT_EQ(Versions(recorded), (std::vector<std::string>{"2.0.0.0"}));
  EXPECT_EQ(fmMain->ProgressBar->Max(), 0);
  EXPECT_EQ(DialogTexts(), (std::vector<std::string>{"A frissítés befejeződött!"}));
}

}  // namespace
}  // namespace vorax::setup::testing
