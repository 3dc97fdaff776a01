// Runs that an error ends early: a connection lost in the middle of the scripts, a version folder
// without a version. The steps that the run protects go on and are logged; the first unprotected
// one ends the run, and the failure log gathered so far is saved with the aborting error last.
#include <gtest/gtest.h>

#include "UpdateRunFixture.h"
#include "rtl/Exceptions.h"

namespace vorax::setup::testing {
namespace {

TEST_F(UpdateRunTest, ALostConnectionEndsTheRunAndTheLogIsSaved) {
  const std::string db = CreateDatabase("A");
  WritePackage("[FILES]\r\nNyomtat.dll=Nyomtat.dll\r\n");
  WritePackageFile("Files\\Nyomtat.dll", "nyomtató");
  WriteScript("1.1.0.0\\1.sql", "CREATE TABLE Elso(a int)\r\nGO\r\nINSERT INTO Elso VALUES(1)\r\n");
  WriteScript("1.1.0.0\\2.sql", "INSERT INTO Elso VALUES(2)\r\n");
  // The link breaks after the first script.
  CreateProgramWithLinkBreakingAfter(4);

  EXPECT_THROW(fmMain->SpeedButton_Start->Click(), rtl::Exception);

  EXPECT_EQ(Column(db, "SELECT a FROM Elso"), (std::vector<std::string>{"1"})) << "nothing written twice";
  EXPECT_EQ(Column(db, "SELECT dbVer FROM DBVerzio"), (std::vector<std::string>{}));
  const std::string log = FailureLog();
  // The script after the break is logged and the run goes on to the version record.
  EXPECT_EQ(log.find(rtl::W("<time> SQL script futtatása nem sikerült: 2.sql\r\n")), 0u) << log;
  const std::string abort = rtl::W(
                                "<time> A frissítés megszakadt: \r\n"
                                "--------------------------------------------------------\r\n"
                                "INSERT INTO DBVerzio\r\n"
                                "VALUES('1.1.0.0')\r\n"
                                "\r\n"
                                "Adatbázis: ") +
                            db + "\r\n";
  EXPECT_NE(log.find(abort), std::string::npos) << log;
  EXPECT_EQ(log.rfind("<time>"), log.find(abort)) << "the aborting error is the last block";

  // The rest of the run is not performed; the window can only be closed by its close box.
  EXPECT_EQ(ReadFileBytes(std::string(kInstallDir) + "Nyomtat.dll"), "<missing>");
  EXPECT_TRUE(dialogs_.Dialogs().empty());
  EXPECT_FALSE(fmMain->SpeedButton_Start->Enabled());
  EXPECT_FALSE(fmMain->SpeedButton_Cancel->Enabled());
  EXPECT_FALSE(fmMain->SpeedButton_Close->Visible());
}

// Each version is recorded as soon as its folder is done, so a run that breaks off in a later
// version leaves the earlier ones recorded and the next run goes on from the version it was in:
// a data section that loads into a table without a key is never loaded twice.
TEST_F(UpdateRunTest, ARunThatBreaksOffResumesAtTheVersionItWasIn) {
  const std::string db = CreateDatabase("A");
  WritePackage("[DATA1.1.0.0]\r\ntetel.dat=Tetel\r\n");
  WriteScript("1.1.0.0\\1.sql", "CREATE TABLE Tetel(Kod int NOT NULL, Nev varchar(40) NULL)\r\n");
  WriteScript("1.2.0.0\\1.sql", "CREATE TABLE Masodik(a int)\r\n");
  WritePackageFile("Data\\tetel.dat", "");
  WriteCikkRows(PackageHostPath("Data\\tetel.dat"), {{1, "egy"}, {2, "kettő"}});
  // The link breaks after four statements of the main connection: the switch to A, the version
  // table, the script of 1.1.0.0 and the record of 1.1.0.0. The load goes over a second
  // connection, which counts its own statements.
  CreateProgramWithLinkBreakingAfter(4);

  EXPECT_THROW(fmMain->SpeedButton_Start->Click(), rtl::Exception);
  EXPECT_EQ(Versions(db), (std::vector<std::string>{"1.1.0.0"}));
  EXPECT_FALSE(HasTable(db, "Masodik"));

  // The next start of the program, with the link whole.
  delete fmMain;
  fmMain = nullptr;
  delete dmMain;
  dmMain = nullptr;
  CreateProgram();
  fmMain->SpeedButton_Start->Click();

  EXPECT_EQ(Column(db, "SELECT Nev FROM Tetel ORDER BY Kod"), (std::vector<std::string>{"egy", rtl::W("kettő")}));
  EXPECT_TRUE(HasTable(db, "Masodik"));
  EXPECT_EQ(Versions(db), (std::vector<std::string>{"1.2.0.0"}));
  EXPECT_EQ(DialogTexts(), (std::vector<std::string>{"A frissítés befejeződött!"})) << "the rerun failed in no step";
}

TEST_F(UpdateRunTest, AVersionFolderWithoutAVersionEndsTheRunBeforeAnyDatabase) {
  const std::string db = CreateDatabase("A");
  WritePackage();
  WriteScript("1.1.0.0\\1.sql", "CREATE TABLE Elso(a int)\r\n");
  WriteScript("uj\\1.sql", "CREATE TABLE Masodik(a int)\r\n");

  EXPECT_THROW(Run(), rtl::EConvertError);

  EXPECT_FALSE(HasTable(db, "DBVerzio"));
  const std::string log = FailureLog();
  EXPECT_EQ(log.find(rtl::W("<time> A frissítés megszakadt: \r\n")), 0u) << log;
  EXPECT_EQ(log.rfind("<time>"), 0u) << "the only block";
  EXPECT_TRUE(dialogs_.Dialogs().empty());
}

}  // namespace
}  // namespace vorax::setup::testing
