// The demo package as Setup reads it and as the SQL Server stand-in runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdminPassword.h"
#include "DemoFixture.h"
#include "DemoPackage.h"
#include "DemoSession.h"
#include "ScriptBatches.h"
#include "SetupIni.h"
#include "UpdatePackage.h"
#include "rtl/Cp1250.h"
#include "rtl/IniFile.h"
#include "rtl/Strings.h"
#include "sqlserver/testing/TestDataSource.h"

namespace vorax::setup::demo::testing {
namespace {

// Copies a string list into a vector, so that gtest can compare and print it.
std::vector<std::string> Lines(const rtl::TStrings& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
  return lines;
}

// The package's version folders by way of the same listing and sorting calls that the update
// package offers, oldest first.
std::vector<std::string> SortedVersionFolders() {
  rtl::TStringList folders;
  ListVersionFolders(DemoLayout::PackageDir(), folders);
  SortVersionFolders(folders);
  return Lines(folders);
}

std::vector<std::string> SortedScripts(const std::string& folder) {
  rtl::TStringList scripts;
  ListScripts(DemoLayout::PackageDir(), folder, scripts);
  if (scripts.Count() > 1) SortScripts(scripts);
  return Lines(scripts);
}

TEST(DemoPackageTest, SetupIniReadsBackThroughSetupCore) {
  const rtl::TIniFile ini(SetupIniFile(DemoLayout::PackageDir()));
  const TMainSection main = ReadMainSection(ini);
  // Literals in this test are UTF-8 while the values read from the package are Windows-1250, so
  // accented texts go through rtl::W before they are compared.
  EXPECT_EQ(main.AppTitle, rtl::W(kAppTitle));
  EXPECT_EQ(main.MainApp, kMainApp);
  EXPECT_EQ(main.MainDB, kMainDB);
  EXPECT_EQ(main.RootDir, kRootDir);
  EXPECT_EQ(main.ODBCAlias, kDataSource);
  EXPECT_EQ(main.DesktopProgramGroup, kProgramGroup);
  EXPECT_EQ(main.ProgramsProgramGroup, kProgramGroup);

  struct FileCase {
    const char* source;
    const char* dest;
    bool system, desktop, programs;
    const char* shortCutName;
  };
  const FileCase files[] = {{"Raktar.exe", "Raktar.exe", false, true, true, "Tarvik Raktár"},
                            {"Leltar.exe", "Leltar.exe", false, true, true, "Leltár"},
                            {"Nyomtat.dll", "Nyomtat.dll", false, false, false, "Nyomtat.dll"},
                            {"kezikonyv.txt", "Súgó\\Kézikönyv.txt", false, false, false, "Súgó\\Kézikönyv.txt"},
                            {"tvkcomm.dll", "tvkcomm.dll", true, false, false, "tvkcomm.dll"}};
  const TFileItems items = ReadFileItems(ini);
  // The loop below indexes both lists with one counter, so a different length has to stop the test
  // first.
  ASSERT_EQ(items.size(), std::size(files));
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(files[i].source);
    EXPECT_EQ(items[i]->Source, files[i].source);
    EXPECT_EQ(items[i]->Dest, rtl::W(files[i].dest));
    EXPECT_EQ(items[i]->HasOption("SYSTEM"), files[i].system);
    EXPECT_EQ(items[i]->HasOption("SC_DESKTOP"), files[i].desktop);
    EXPECT_EQ(items[i]->HasOption("SC_PROGRAMS"), files[i].programs);
    // Leltar.exe shows a name of its own, "Leltár"; the last three files fall back to their
    // destination, folder included.
    EXPECT_EQ(items[i]->ShortCutName(), rtl::W(files[i].shortCutName));
    // A file that cannot be opened also reads as empty text, so this catches a listed file that
    // the package lacks.
    EXPECT_FALSE(ReadWindowsFile(ProgramFile(DemoLayout::PackageDir(), items[i]->Source)).empty());
  }

  const auto rows = ReadDataRows(ini, "DATA");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Table, "Cikk");
  // Built from the row's table name alone, whereas the Partner row takes its statement from
  // [DATASQL] by its key.
  EXPECT_EQ(ActionStatement(rows[0], ini), "TRUNCATE TABLE Cikk");
  EXPECT_EQ(rows[1].Table, "Partner");
  // Spares the partner P001, which a truncation would remove as well.
  EXPECT_EQ(ActionStatement(rows[1], ini), rtl::W("DELETE FROM Partner WHERE Kód <> 'P001'"));
  const auto stock = ReadDataRows(ini, VersionDataSection(VersionOfFolder(kSecondVersionFolder)));
  ASSERT_EQ(stock.size(), 1u);
  EXPECT_EQ(stock[0].Key, "keszlet.dat");
  EXPECT_EQ(stock[0].Table, rtl::W("Készlet"));
  // A row without an action has no statement, so its bulk file is added to what the table already
  // holds.
  EXPECT_EQ(ActionStatement(stock[0], ini), "");
}

TEST(DemoPackageTest, VersionFoldersAndScriptsOrderByNumberNotByName) {
  EXPECT_EQ(SortedVersionFolders(),
            (std::vector<std::string>{kFirstVersionFolder, kSecondVersionFolder, kThirdVersionFolder}));
  // The expected list is the order of DemoScripts, the other is what listing and sorting the
  // folders gives. Comparing them whole also catches a script that is missing or left over.
  std::vector<std::string> expected, listed;
  for (const DemoScript& script : DemoScripts()) expected.push_back(script.folder + "\\" + script.name);
  for (const std::string& folder : SortedVersionFolders()) {
    for (const std::string& script : SortedScripts(folder)) listed.push_back(folder + "\\" + script);
  }
  EXPECT_EQ(listed, expected);
  // 10_nézet.sql needs the tables of 1_raktár.sql and 2_készlet.sql: a name order would run it first.
  EXPECT_EQ(SortedScripts(kSecondVersionFolder).back(), rtl::W("10_nézet.sql"));
}

// Runs the whole package on a fresh database of the data source the way a run takes it:
// every script batch by batch, each version's data rows after its scripts, then [DATA].
class PackageOnStandInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The database has to exist before the session opens, since the session connects straight into
    // it.
    sqlserver::testing::CreateDatabase(DemoEnvironment::Layout().DataFolder().string(), kDatabase);
    session_ = std::make_unique<OdbcSession>(DemoConnectionText(ConfiguredAdminPassword(), kDatabase));
  }

  // Runs a section's rows in file order. The row's action goes before its bulk load, because a
  // truncation or deletion afterwards would remove the rows just loaded.
  void ApplyDataRows(const rtl::TIniFile& ini, const std::string& section) {
    for (const TDataRow& row : ReadDataRows(ini, section)) {
      SCOPED_TRACE(row.Key);
      const std::string action = ActionStatement(row, ini);
      if (!action.empty()) session_->Execute(action);
      // The statement carries the Windows form of the path, which the server and not this process
      // opens.
      session_->Execute("BULK INSERT " + row.Table + "\nFROM '" + DataFile(DemoLayout::PackageDir(), row.Key) +
                        "'\nWITH (DataFileType = 'native')");
    }
  }

  // Turns the test's UTF-8 text into the Windows-1250 bytes that the session works with. Script
  // batches are read from files already in that form and go to Execute directly.
  std::vector<OdbcRow> Query(std::string_view utf8Sql) { return session_->Query(rtl::W(utf8Sql)); }

  static constexpr const char* kDatabase = "Proba";
  std::unique_ptr<OdbcSession> session_;
};

// Plays the package from the oldest version to the newest. Each version's scripts run before its
// data rows, and [DATA] comes last, when the scripts have made its tables. The queries afterwards
// check the contents that all these steps leave together.
TEST_F(PackageOnStandInTest, EveryScriptRunsAndEveryBulkFileLoads) {
  const rtl::TIniFile ini(SetupIniFile(DemoLayout::PackageDir()));
  for (const std::string& folder : SortedVersionFolders()) {
    for (const std::string& script : SortedScripts(folder)) {
      const auto batches =
          ScriptBatches(ReadWindowsFile(DemoLayout::PackageDir() + "Scripts\\" + folder + "\\" + script));
      // Without this, a script that yields no batch would pass unnoticed, as the loop below would
      // not run at all.
      EXPECT_FALSE(batches.empty()) << rtl::Cp1250ToUtf8(script);
      for (const std::string& batch : batches) {
        // Ends the test at the first batch that fails, since later scripts build on the objects of
        // earlier ones; the message shows the script and the batch in UTF-8.
        ASSERT_NO_THROW(session_->Execute(batch)) << rtl::Cp1250ToUtf8(script) << ":\n" << rtl::Cp1250ToUtf8(batch);
      }
    }
    ApplyDataRows(ini, VersionDataSection(VersionOfFolder(folder)));
  }
  ApplyDataRows(ini, "DATA");

  // Index 2 is the third row by Cikkszám. Numbers arrive as the driver's text, so 6800 and 0.05
  // are compared as strings; at() throws if the row is missing, which fails the test.
  EXPECT_EQ(Query("SELECT Cikkszám, Megnevezés, Egységár, Kedvezmény FROM Cikk ORDER BY Cikkszám").at(2),
            (OdbcRow{"C-300", rtl::W("Fűrész, 550 mm"), "6800", "0.05"}));
  // A NULL in the bulk file must stay NULL; an empty text or "0" would not equal nullopt.
  EXPECT_EQ(Query("SELECT Kedvezmény FROM Cikk WHERE Cikkszám = 'C-100'").at(0).at(0), std::nullopt);
  // P001 appears exactly once beside P002 and P003, so neither the deletion nor the load left a
  // double; the last city is NULL.
  EXPECT_EQ(Query("SELECT Kód, Név, Város FROM Partner ORDER BY Kód"),
            (std::vector<OdbcRow>{{"P001", "Tarvik Kft.", rtl::W("Győr")},
                                  {"P002", rtl::W("Dunai Építő Zrt."), "Szeged"},
                                  {"P003", rtl::W("Kovács és Társa Bt."), std::nullopt}}));
  EXPECT_EQ(Query("SELECT COUNT(*) FROM Raktár").at(0).at(0), "2");
  // Reads through KészletÉrték, so both the stock rows of the version section and the objects of
  // the scripts must be in place for these totals.
  EXPECT_EQ(Query("SELECT Raktár, Érték FROM KészletÉrték ORDER BY Raktár"),
            (std::vector<OdbcRow>{{"R01", "254750"}, {"R02", "81600"}}));
}

}  // namespace
}  // namespace vorax::setup::demo::testing
