/*
 * Checks how the package's setup.ini is read: the main section, the lines of files to install, and
 * the data rows with the SQL statement that belongs to each. Tests of whole sections write an ini
 * text through the fixture's Ini helper, hand the resulting TIniFile to the Read functions and
 * compare what comes back. Tests of single values call ParseFileItem and ParseDataRow directly,
 * without a file. ActionStatement needs both a parsed row and the ini, because the statement of an
 * SQL row stands in a section of its own.
 */
#include "SetupIni.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PackageFolder.h"
#include "UpdatePackage.h"
#include "rtl/Cp1250.h"
#include "rtl/IniFile.h"

namespace vorax::setup {
namespace {

using testing::Lines;
using testing::PackageFolder;

class SetupIniTest : public ::testing::Test {
 protected:
  // setup.ini of the package, given in UTF-8 and stored in the code page, as a package holds it.
  rtl::TIniFile Ini(std::string_view utf8Text) {
    // The same path is written each time, so a second text in one test replaces the first.
    package_.WritePackageFile("setup.ini", rtl::W(utf8Text));
    return rtl::TIniFile(SetupIniFile(PackageFolder::kExeDir));
  }

  PackageFolder package_;
};

// The keys differ in case and in the blanks around the equals sign; MainApp = "Tarvik.exe" has to
// arrive without its blanks and quotes.
TEST_F(SetupIniTest, MainSectionKeysIgnoreCaseAndDefaultToEmpty) {
  const TMainSection main =
      ReadMainSection(Ini("[main]\r\n"
                          "APPTITLE=Bérszámfejtő\r\n"
                          "MainApp = \"Tarvik.exe\"\r\n"
                          "MainDB=TRV\r\n"
                          "RootDir=Ber\r\n"
                          "ODBCAlias=TarvikServer\r\n"
                          "Desktop_ProgramGroup=Tarvik\r\n"
                          "Programs_ProgramGroup=Tarvik programok\r\n"));
  EXPECT_EQ(main.AppTitle, rtl::W("Bérszámfejtő"));
  EXPECT_EQ(main.MainApp, "Tarvik.exe");
  EXPECT_EQ(main.MainDB, "TRV");
  EXPECT_EQ(main.RootDir, "Ber");
  EXPECT_EQ(main.ODBCAlias, "TarvikServer");
  EXPECT_EQ(main.DesktopProgramGroup, "Tarvik");
  EXPECT_EQ(main.ProgramsProgramGroup, "Tarvik programok");

  // Only AppTitle is given here, so the other fields show their defaults: LocalServer for
  // ODBCAlias and empty text for the rest.
  const TMainSection empty = ReadMainSection(Ini("[MAIN]\r\nAppTitle=Bér\r\n"));
  EXPECT_EQ(empty.ODBCAlias, "LocalServer");
  for (const std::string* key :
       {&empty.MainApp, &empty.MainDB, &empty.RootDir, &empty.DesktopProgramGroup, &empty.ProgramsProgramGroup}) {
    EXPECT_EQ(*key, "");
  }
}

TEST_F(SetupIniTest, FileLinesSplitIntoDestinationAndOptions) {
  struct Case {
    const char* value;
    const char* dest;
    // The parts are kept as split: a leading blank stays, two semicolons in a row give an empty
    // option, but a semicolon at the end adds none.
    std::vector<std::string> options;
    // Falls back to the whole destination, folder included, when there is no name option or its
    // value is empty.
    const char* shortCutName;
  } const cases[] = {
      {"bin\\prog.exe;SC_DESKTOP;name=Program", "bin\\prog.exe", {"SC_DESKTOP", "name=Program"}, "Program"},
      {"x.dll; SYSTEM", "x.dll", {" SYSTEM"}, "x.dll"},
      {"x.dll;;SYSTEM;", "x.dll", {"", "SYSTEM"}, "x.dll"},
      {"x.dll;", "x.dll", {}, "x.dll"},
      {"help\\a.chm", "help\\a.chm", {}, "help\\a.chm"},
      {"a.exe;NAME=", "a.exe", {"NAME="}, "a.exe"},
  };
  for (const auto& c : cases) {
    // The key of the ini line is passed separately and becomes Source; only the value is split at
    // semicolons.
    const auto item = ParseFileItem("source.bin", c.value);
    EXPECT_EQ(item->Source, "source.bin") << c.value;
    EXPECT_EQ(item->Dest, c.dest) << c.value;
    EXPECT_EQ(Lines(item->Options), c.options) << c.value;
    EXPECT_EQ(item->ShortCutName(), c.shortCutName) << c.value;
  }
}

TEST_F(SetupIniTest, OptionWordsMatchWithoutCaseButNotWithBlanks) {
  EXPECT_TRUE(ParseFileItem("p", "p;sc_desktop")->HasOption("SC_DESKTOP"));
  EXPECT_TRUE(ParseFileItem("p", "p;System")->HasOption("SYSTEM"));
  EXPECT_FALSE(ParseFileItem("p", "p; SYSTEM")->HasOption("SYSTEM"));
  EXPECT_FALSE(ParseFileItem("p", "p;SYSTEMS")->HasOption("SYSTEM"));
  // An item without options does not even have the empty option.
  EXPECT_FALSE(ParseFileItem("p", "p")->HasOption(""));
  // The name= prefix is matched without case, while the text after it keeps its own case and
  // blanks.
  EXPECT_EQ(ParseFileItem("p", rtl::W("p;nAmE=Bér program"))->ShortCutName(), rtl::W("Bér program"));
}

TEST_F(SetupIniTest, FilesSectionKeepsFileOrderSkipsEmptyValuesAndRepeatedKeys) {
  const TFileItems items =
      ReadFileItems(Ini("[FILES]\r\n"
                        "prog.exe=bin\\prog.exe;SC_DESKTOP\r\n"
                        "empty.txt=\r\n"
                        "x.dll=x.dll;SYSTEM\r\n"
                        "prog.exe=other.exe\r\n"
                        "a.txt=docs\\a.txt\r\n"
                        "[DATA]\r\n"
                        "t1.dat=dbo.T1\r\n"));
  // Five lines give three items: empty.txt has no value, and the second prog.exe repeats a key, so
  // the first destination, bin\prog.exe, stands. The row of [DATA] is not taken in.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->Source, "prog.exe");
  EXPECT_EQ(items[0]->Dest, "bin\\prog.exe");
  EXPECT_EQ(items[1]->Source, "x.dll");
  EXPECT_TRUE(items[1]->HasOption("SYSTEM"));
  EXPECT_EQ(items[2]->Source, "a.txt");
  EXPECT_EQ(items[2]->Dest, "docs\\a.txt");
}

// The text before the first semicolon is cut off whether or not it is a known action.
// "APPEND;dbo.T1" therefore gives no action but still the table dbo.T1, and a blank after TRUNCATE
// is enough to make it unknown. Later semicolons stay in the table: "truncate;a;b" gives "a;b".
TEST_F(SetupIniTest, DataRowsTakeAnOptionalActionBeforeTheTable) {
  struct Case {
    const char* value;
    TDataAction action;
    const char* table;
  } const cases[] = {
      {"truncate;dbo.T1", TDataAction::Truncate, "dbo.T1"}, {"dbo.T1", TDataAction::None, "dbo.T1"},
      {"SQL;dbo.T1", TDataAction::Sql, "dbo.T1"},           {"sql;db.dbo.T1", TDataAction::Sql, "db.dbo.T1"},
      {"APPEND;dbo.T1", TDataAction::None, "dbo.T1"},       {";dbo.T1", TDataAction::None, "dbo.T1"},
      {"TRUNCATE ;dbo.T1", TDataAction::None, "dbo.T1"},    {"truncate;a;b", TDataAction::Truncate, "a;b"},
  };
  for (const auto& c : cases) {
    const TDataRow row = ParseDataRow("t1.dat", c.value);
    EXPECT_EQ(row.Key, "t1.dat") << c.value;
    EXPECT_EQ(row.Action, c.action) << c.value;
    EXPECT_EQ(row.Table, c.table) << c.value;
  }
}

TEST_F(SetupIniTest, DataSectionsAndTheirStatements) {
  const rtl::TIniFile ini =
      Ini("[DATA]\r\n"
          "t1.dat=truncate;dbo.T1\r\n"
          "t2.dat=dbo.T2\r\n"
          "t3.dat=SQL;dbo.T3\r\n"
          "t4.dat=SQL;dbo.T4\r\n"
          "t5.dat=\r\n"
          "[data1.2.0.3]\r\n"
          "v.dat=SQL;dbo.V\r\n"
          "[DATASQL]\r\n"
          "T3.DAT=DELETE FROM dbo.T3 WHERE nev = 'Bér'\r\n"
          "v.dat=UPDATE dbo.V SET x = 1\r\n");
  const std::vector<TDataRow> rows = ReadDataRows(ini, "DATA");
  // t5.dat has an empty value and is left out, so t4.dat is the last row, at index 3.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].Key, "t1.dat");
  EXPECT_EQ(rows[3].Key, "t4.dat");
  EXPECT_EQ(ActionStatement(rows[0], ini), "TRUNCATE TABLE dbo.T1");
  EXPECT_EQ(ActionStatement(rows[1], ini), "");
  // The row's key t3.dat finds the statement stored under T3.DAT.
  EXPECT_EQ(ActionStatement(rows[2], ini), rtl::W("DELETE FROM dbo.T3 WHERE nev = 'Bér'"));
  EXPECT_EQ(ActionStatement(rows[3], ini), "");  // no [DATASQL] statement for the key

  EXPECT_EQ(VersionDataSection(VersionOfFolder("ver1.2.0.3")), "DATA1.2.0.3");
  const std::vector<TDataRow> versionRows = ReadDataRows(ini, VersionDataSection("1.2.0.3"));
  ASSERT_EQ(versionRows.size(), 1u);
  // Rows of a version section take their statements from the same [DATASQL] section as those of
  // [DATA].
  EXPECT_EQ(ActionStatement(versionRows[0], ini), "UPDATE dbo.V SET x = 1");
  EXPECT_TRUE(ReadDataRows(ini, VersionDataSection("1.2.0.4")).empty());
}

}  // namespace
}  // namespace vorax::setup
