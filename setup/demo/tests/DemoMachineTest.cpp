// The machine around the package: the databases, the installation and its shortcut, the
// environment file, the state printer and the script batches.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "AdminPassword.h"
#include "DemoFixture.h"
#include "DemoPackage.h"
#include "DemoState.h"
#include "DemoSession.h"
#include "ScriptBatches.h"
#include "rtl/Cp1250.h"
#include "uShortCut.h"
#include "win/VersionResource.h"

namespace vorax::setup::demo::testing {
namespace {

namespace fs = std::filesystem;

TEST(DemoMachineTest, DatabasesInstallationAndShortcutTellTheirStory) {
  OdbcSession master(DemoConnectionText(ConfiguredAdminPassword(), "master"));
  std::vector<std::string> selected;
  for (const OdbcRow& row : master.Query("SELECT name FROM sysdatabases ORDER BY name")) {
    // Both sides are upper-cased, so the case of a database name does not matter; names with
    // another beginning, such as master, drop out.
    if (rtl::UpperCase(*row.at(0)).starts_with(rtl::UpperCase(kMainDB))) selected.push_back(*row.at(0));
  }
  // The query sorts by name, so the database without a version table has to come first here.
  EXPECT_EQ(selected, (std::vector<std::string>{std::string(kUnversionedDatabase), std::string(kVersionedDatabase)}));

  OdbcSession versioned(DemoConnectionText(ConfiguredAdminPassword(), kVersionedDatabase));
  EXPECT_EQ(versioned.Query("SELECT dbVer FROM DBVerzio"), (std::vector<OdbcRow>{{"1.2.0.9"}}));
  OdbcSession unversioned(DemoConnectionText(ConfiguredAdminPassword(), kUnversionedDatabase));
  EXPECT_TRUE(unversioned.Query("SELECT name FROM sysobjects WHERE name = 'DBVerzio'").empty());

  const std::string mainProgram = DemoLayout::InstallDir() + std::string(kMainApp);
  const auto version = win::ReadFixedVersionInfo(mainProgram);
  // Stops the test here, because the next line reads through the optional.
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(version->product, kInstalledVersion);
  TTarvikShortCutList shortCuts;
  // The empty sub-folder searches the whole desktop, and links are matched by the file name of
  // their target, not by their own name.
  shortCuts.FindShortCuts(sfDesktop, "", kMainApp);
  ASSERT_EQ(shortCuts.Count(), 1);
  EXPECT_EQ(shortCuts.Items(0)->GetSubFolder(), std::string(kProgramGroup) + "\\");
}

// Sources the environment file in a bare shell and prints four variables. "env -i" clears
// everything except a preset VORAX_DRIVES, so the other values can only come from the file, and
// "unset" appears only if the file removes that variable; an empty value would print as nothing.
// The file's path follows the command text and so becomes $0.
TEST(DemoMachineTest, EnvironmentFileGivesAShellTheDemoSettingsOnly) {
  const DemoLayout& layout = DemoEnvironment::Layout();
  const std::string command =
      "env -i VORAX_DRIVES=X=fixed,/ bash -c '. \"$0\" && printf \"%s|%s|%s|%s\" "
      "\"$ODBCINI\" \"$VORAX_WIN_SETTINGS\" \"${VORAX_DRIVES-unset}\" \"$VORAX_DEMO_SETUP\"' " +
      layout.EnvironmentFile().string();
  std::FILE* shell = popen(command.c_str(), "r");
  ASSERT_NE(shell, nullptr);
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, shell) != nullptr) output += buffer;
  // pclose gives the shell's exit status; a file that fails to load skips the printf through "&&"
  // and ends up here as non-zero.
  ASSERT_EQ(pclose(shell), 0) << output;
  EXPECT_EQ(output, layout.OdbcIni().string() + "|" + layout.WindowsSettings().string() + "|unset|" +
                        layout.SetupProgram().string());
}

TEST(DemoMachineTest, AFolderThatHoldsAnythingIsRefused) {
  // A sibling of the shared demo folder, so the demo itself stays untouched; the environment's
  // TearDown does not cover it, hence the removal at the end.
  const DemoLayout layout(DemoEnvironment::Layout().Root().string() + "-used");
  fs::create_directories(layout.Root());
  { std::ofstream(layout.Root() / "notes.txt") << "mine"; }
  EXPECT_THROW(MakeDemo(layout), std::runtime_error);
  // One entry left means that the refusal came before anything was written beside notes.txt.
  EXPECT_EQ(std::distance(fs::directory_iterator(layout.Root()), fs::directory_iterator()), 1);
  fs::remove_all(layout.Root());
}

TEST(DemoStateTest, ShowsVersionsTablesFilesShortcutsAndTheFailureLogInUtf8) {
  const DemoLayout& layout = DemoEnvironment::Layout();
  std::ostringstream before;
  PrintState(layout, before);
  // Each fragment carries its indentation and line end, so "1 row" cannot match a longer line. The
  // last one holds only while no failure log exists.
  for (const char* expected : {"  Raktar_Pest\n", "    table DBVerzio: 1 row\n      dbVer = 1.2.0.9\n",
                               "    table Főkönyv: 2 rows\n", "  Raktar.exe (1024 bytes, version 1.2.0.8)\n",
                               "  Tarvik\\Tarvik Raktár.lnk -> C:\\Program Files\\Tarvik\\Raktar\\Raktar.exe\n",
                               "Setup_Tarvik Raktár.log: none\n"}) {
    EXPECT_NE(before.str().find(expected), std::string::npos) << expected << "\nin:\n" << before.str();
  }
  // Checked as one piece, so that the missing version table is tied to Raktar_Buda and not to some
  // other database.
  EXPECT_NE(before.str().find("  Raktar_Buda\n    table Partner: 2 rows\n    (no DBVerzio table)\n"), std::string::npos)
      << before.str();

  const fs::path log = layout.Host(DemoLayout::FailureLogFile());
  {
    // The log is written in Windows-1250 with CR LF, while the printed state is expected in UTF-8
    // with a plain line feed. The unnamed stream closes at the end of the statement, before
    // PrintState reads the file.
    std::ofstream(log, std::ios::binary) << rtl::W(
        "2026.12.18 23:59:00 SQL script futtatása nem sikerült: 1_táblák.sql\r\n");
  }
  std::ostringstream after;
  PrintState(layout, after);
  fs::remove(log);
  EXPECT_NE(after.str().find("  | 2026.12.18 23:59:00 SQL script futtatása nem sikerült: 1_táblák.sql\n"),
            std::string::npos)
      << after.str();
}

TEST(DemoScriptBatchesTest, WindowsLinesCutAsTheRunCutsThemWithoutEmptyBatches) {
  struct Case {
    const char* script;
    std::vector<std::string> batches;
  };
  // The first case drops the blank line before GO, takes "go" in lower case as a separator too and
  // keeps the comment line in its batch. In the third, a lone blank line between separators makes
  // no batch.
  const Case cases[] = {
      {"-- t\r\nCREATE TABLE t (a int)\r\n\r\nGO\r\nINSERT INTO t VALUES (1)\r\ngo\r\n",
       {"-- t\r\nCREATE TABLE t (a int)", "INSERT INTO t VALUES (1)"}},
      {"GO\r\nGO\r\nSELECT 1", {"SELECT 1"}},
      {"GO\r\n\r\nGO\r\n", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScriptBatches(c.script), c.batches) << c.script;
  }
}

}  // namespace
}  // namespace vorax::setup::demo::testing
