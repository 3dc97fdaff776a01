// The data rows of the update run: the version data section after its version's scripts, the
// [DATA] rows after the version record, their TRUNCATE and [DATASQL] statements, and the bulk
// loads over the second connection.
#include <gtest/gtest.h>

#include <filesystem>

#include "UpdateRunFixture.h"

namespace vorax::setup::testing {
namespace {

// The tables have no key, so a file loaded twice would show up as repeated names instead of
// failing.
const char* const kCikk = "(Kod int NOT NULL, Nev varchar(40) NULL)";

class UpdateRunDataTest : public UpdateRunTest {
 protected:
  // The key is the path below "Data\" and must match the left side of a row in the ini section.
  // The empty file is written first so that the folders exist when WriteCikkRows fills it through
  // the host path.
  void WriteData(const std::string& key, const std::vector<std::pair<int, std::string>>& rows) {
    WritePackageFile("Data\\" + key, "");  // with its folders
    WriteCikkRows(PackageHostPath("Data\\" + key), rows);
  }
  std::vector<std::string> Names(const std::string& db, const std::string& table) {
    // Sorting by Kod makes the expected order independent of the order in which rows were loaded.
    return Column(db, "SELECT Nev FROM " + table + " ORDER BY Kod");
  }
};

TEST_F(UpdateRunDataTest, RowsEmptyOrPrepareTheirTableAndLoadTheirFile) {
  const std::string db = CreateDatabase("A");
  Execute(db, std::string("CREATE TABLE Urit") + kCikk + "\r\nINSERT INTO Urit VALUES(1, 'régi')\r\n" +
                  "CREATE TABLE Hozzaad" + kCikk + "\r\nINSERT INTO Hozzaad VALUES(1, 'marad')\r\n" +
                  "CREATE TABLE Torol" + kCikk + "\r\nINSERT INTO Torol VALUES(1, 'egy')\r\n" +
                  "INSERT INTO Torol VALUES(2, 'kettő')\r\n" + "CREATE TABLE Idezet" + kCikk);
  // The value is a table name, alone or after a "truncate" or "SQL" prefix; the prefix is lower
  // case here and upper case in other tests. For "SQL" the statement is looked up in [DATASQL]
  // under the same file name: the DELETE takes row 1 from Torol, row 2 stays and the file adds row
  // 3.
  WritePackage(
      "[DATA]\r\n"
      "urit.dat=truncate;Urit\r\n"
      "hozzaad.dat=Hozzaad\r\n"
      "torol.dat=SQL;dbo.Torol\r\n"
      "o'brien.dat=Idezet\r\n"
      "[DATASQL]\r\n"
      "torol.dat=DELETE FROM Torol WHERE Kod = 1\r\n");
  WriteData("urit.dat", {{5, "új"}});
  WriteData("hozzaad.dat", {{2, "hozzá"}});
  WriteData("torol.dat", {{3, "három"}});
  WriteData("o'brien.dat", {{1, "idézőjel"}});

  Run();

  EXPECT_EQ(Names(db, "Urit"), (std::vector<std::string>{rtl::W("új")}));
  EXPECT_EQ(Names(db, "Hozzaad"), (std::vector<std::string>{"marad", rtl::W("hozzá")}));
  EXPECT_EQ(Names(db, "Torol"), (std::vector<std::string>{rtl::W("kettő"), rtl::W("három")}));
  // The path is spliced into a string literal with its quote doubled.
  EXPECT_EQ(Names(db, "Idezet"), (std::vector<std::string>{rtl::W("idézőjel")}));
  EXPECT_EQ(FailureLog(), "<missing>");
  // The package has no scripts, so the four [DATA] rows make up the whole range, with one step for
  // each.
  EXPECT_EQ(fmMain->ProgressBar->Max(), 4);
  EXPECT_EQ(fmMain->ProgressBar->Position(), 4);
}

TEST_F(UpdateRunDataTest, AVersionDataSectionFollowsItsScriptsAndTheDataRowsFollowTheRecord) {
  const std::string db = CreateDatabase("A");
  WritePackage(
      "[DATA]\r\n"
      "mindig.dat=TRUNCATE;Cikk\r\n"
      "[DATA1.1.0.0]\r\n"
      "verzio.dat=Cikk\r\n"
      "[DATA1.2.0.0]\r\n"
      "ures.dat=Cikk\r\n"
      "[DATA0.9.0.0]\r\n"
      "regi.dat=Cikk\r\n");
  WriteScript("ver1.1.0.0\\1.sql", std::string("CREATE TABLE Cikk") + kCikk + "\r\n");
  // A newer folder without scripts still applies its data section but is not recorded.
  std::filesystem::create_directories(PackageHostPath("Scripts\\1.2.0.0"));
  // This version comes before the one whose script creates Cikk, so loading regi.dat in its turn
  // would fail and be logged. The absent failure log at the end shows that it was left out.
  std::filesystem::create_directories(PackageHostPath("Scripts\\0.9.0.0"));
  WriteData("verzio.dat", {{1, "verzió"}});
  WriteData("ures.dat", {{2, "üres mappa"}});
  WriteData("regi.dat", {{3, "régi"}});
  WriteData("mindig.dat", {{4, "mindig"}});

  Run();

  // Had the TRUNCATE row run before the version sections, "verzió" or "üres mappa" would stand
  // beside "mindig".
  EXPECT_EQ(Names(db, "Cikk"), (std::vector<std::string>{"mindig"})) << "the [DATA] row empties the table last";
  EXPECT_EQ(Versions(db), (std::vector<std::string>{"1.1.0.0"}));
  EXPECT_EQ(FailureLog(), "<missing>");
}

TEST_F(UpdateRunDataTest, AMissingDataFileLeavesItsTableAsItWasAndIsLogged) {
  const std::string db = CreateDatabase("A");
  Execute(db, std::string("CREATE TABLE Cikk") + kCikk + "\r\nINSERT INTO Cikk VALUES(7, 'marad')");
  WritePackage("[DATA]\r\nhianyzik.dat=TRUNCATE;Cikk\r\n");

  Run();

  // The row asks for a TRUNCATE, but the old contents must survive when there is no file to
  // replace them.
  EXPECT_EQ(Names(db, "Cikk"), (std::vector<std::string>{"marad"}));
  const std::string log = FailureLog();
  const std::string head = rtl::W(
                               "<time> - SQL script futtatása nem sikerült: \r\n"
                               "--------------------------------------------------------\r\n"
                               "BULK INSERT Cikk\r\n"
                               "FROM '") +
                           packageDir_ +
                           rtl::W(
                               "Data\\hianyzik.dat'\r\n"
                               "WITH (DataFileType = 'native')\r\n"
                               "\r\n"
                               "Adatbázis: ") +
                           db + "\r\n" + rtl::W("Hibaüzenet: ");
  // The fixed part is compared exactly up to the message text. A log shorter than the head makes
  // substr return all of it, so the check fails with both texts shown.
  EXPECT_EQ(log.substr(0, head.size()), head);
  // The search starts behind the head because the BULK INSERT statement in it already holds the
  // file name.
  EXPECT_NE(log.find("hianyzik.dat", head.size()), std::string::npos) << "the message names the file: " << log;
  EXPECT_EQ(DialogTexts(), (std::vector<std::string>{FinishedWithFailures(1)}));
}

TEST_F(UpdateRunDataTest, AFailingLoadIsLoggedWithItsStatementAndTheRunGoesOn) {
  const std::string db = CreateDatabase("A");
  Execute(db, std::string("CREATE TABLE Cikk") + kCikk);
  // The two failing rows stand before the good one, so "jó" in Cikk proves that the run went on
  // past both.
  WritePackage("[DATA]\r\nnincs.dat=NincsIlyen\r\nmegsem.dat=MegSem\r\njo.dat=Cikk\r\n");
  // Both files exist, so what fails is the load into a table that was not created, unlike the case
  // of the missing file above.
  WriteData("nincs.dat", {{1, "sehova"}});
  WriteData("megsem.dat", {{3, "sehova sem"}});
  WriteData("jo.dat", {{2, "jó"}});

  Run();

  EXPECT_EQ(Names(db, "Cikk"), (std::vector<std::string>{rtl::W("jó")}));
  const std::string log = FailureLog();
  EXPECT_NE(log.find("\r\nBULK INSERT NincsIlyen\r\nFROM '" + packageDir_ + "Data\\nincs.dat'\r\n"), std::string::npos)
      << log;
  EXPECT_NE(log.find("\r\nBULK INSERT MegSem\r\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("jo.dat"), std::string::npos);
  EXPECT_EQ(DialogTexts(), (std::vector<std::string>{FinishedWithFailures(2)}));
}

}  // namespace
}  // namespace vorax::setup::testing
