/*
 * Checks the paths inside an update package and the order in which its version folders and scripts
 * are taken. Listing and sorting are separate steps: the List functions fill a TStringList from
 * the package, and the Sort functions then order it in place by the numbers in the names. The
 * fixture's helpers run both steps on a package written by the test. Errors about names come from
 * the sort, so tests of a single step call these functions directly.
 */
#include "UpdatePackage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "PackageFolder.h"
#include "rtl/Exceptions.h"
#include "rtl/Strings.h"

namespace vorax::setup {
namespace {

using testing::Lines;
using testing::PackageFolder;

// Fills the list without the file system, so that a test decides the order the sort starts from.
void Fill(rtl::TStrings& list, std::initializer_list<const char*> lines) {
  list.Clear();
  for (const char* line : lines) list.Add(line);
}

class UpdatePackageTest : public ::testing::Test {
 protected:
  std::vector<std::string> VersionFolders() {
    rtl::TStringList dirs;
    ListVersionFolders(PackageFolder::kExeDir, dirs);
    SortVersionFolders(dirs);
    return Lines(dirs);
  }
  std::vector<std::string> Scripts(std::string_view folder) {
    rtl::TStringList scripts;
    ListScripts(PackageFolder::kExeDir, folder, scripts);
    SortScripts(scripts);
    return Lines(scripts);
  }

  PackageFolder package_;
};

TEST_F(UpdatePackageTest, PathsOfThePackageHangOnTheProgramFolder) {
  EXPECT_EQ(SetupIniFile("D:\\Csomag\\"), "D:\\Csomag\\setup.ini");
  EXPECT_EQ(DataFile("D:\\Csomag\\", "t1.dat"), "D:\\Csomag\\Data\\t1.dat");
  EXPECT_EQ(ProgramFile("D:\\Csomag\\", "bin\\prog.exe"), "D:\\Csomag\\Files\\bin\\prog.exe");
}

TEST_F(UpdatePackageTest, VersionOfAFolderDropsTheCharactersBeforeTheFirstDigit) {
  struct Case {
    const char* name;
    const char* version;
  } const cases[] = {
      {"1.2.0.3", "1.2.0.3"},
      {"ver1.2.0.3", "1.2.0.3"},
      {"Ver 1.2.0.3", "1.2.0.3"},
      {"v1.2.0.3b", "1.2.0.3b"},
      {"readme", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(VersionOfFolder(c.name), c.version) << c.name;
}

TEST_F(UpdatePackageTest, VersionFoldersSortNumericallyWhateverTheirPrefix) {
  package_.WritePackageFile("Scripts\\1.0.0.10\\1.sql");
  package_.WritePackageFile("Scripts\\ver1.0.0.9\\1.sql");
  package_.WritePackageFile("Scripts\\1.0.1.0\\1.sql");
  EXPECT_EQ(VersionFolders(), (std::vector<std::string>{"ver1.0.0.9", "1.0.0.10", "1.0.1.0"}));
}

TEST_F(UpdatePackageTest, VersionFoldersTakeFilesButNoHiddenEntries) {
  package_.WritePackageFile("Scripts\\2.0.0.0\\1.sql");
  package_.WritePackageFile("Scripts\\1.5.0.0");  // a plain file counts as well
  package_.WritePackageFile("Scripts\\.0.0.0.1\\1.sql");
  // A FIFO stands in for a system entry. Its name is a valid version, so only its kind can keep it
  // out of the list.
  ASSERT_EQ(::mkfifo(package_.HostPath("C:\\Csomag\\Scripts\\0.0.0.2").c_str(), 0600), 0);  // a system entry
  EXPECT_EQ(VersionFolders(), (std::vector<std::string>{"1.5.0.0", "2.0.0.0"}));
}

TEST_F(UpdatePackageTest, APackageWithoutScriptsHasNoVersionFolders) {
  package_.WritePackageFile("setup.ini", "[MAIN]\r\n");
  rtl::TStringList dirs;
  // The old entry shows that the list is cleared even when there is no Scripts folder to read.
  dirs.Add("left over");
  ListVersionFolders(PackageFolder::kExeDir, dirs);
  EXPECT_EQ(dirs.Count(), 0);
}

TEST_F(UpdatePackageTest, VersionFolderThatIsNoVersionFailsTheSort) {
  // "readme" has no digits at all, and "1.2.3" has three parts where a version has four.
  for (const char* name : {"readme", "1.2.3"}) {
    // Removes the folder of the previous round, so that each name has to fail on its own.
    std::filesystem::remove_all(package_.HostPath("C:\\Csomag\\Scripts"));
    package_.WritePackageFile("Scripts\\1.0.0.0\\1.sql");
    package_.WritePackageFile(std::string("Scripts\\") + name + "\\1.sql");
    rtl::TStringList dirs;
    ListVersionFolders(PackageFolder::kExeDir, dirs);
    EXPECT_THROW(SortVersionFolders(dirs), rtl::EConvertError) << name;
  }
}

TEST_F(UpdatePackageTest, EqualEntriesEndWhereTheExchangesLeaveThem) {
  // Not a stable sort: the first "1" is exchanged with the later "0" and passes the second "1".
  rtl::TStringList scripts;
  // The letters tell equal entries apart: a1.sql and b1.sql both have the number 1.
  Fill(scripts, {"a1.sql", "b1.sql", "0.sql"});
  SortScripts(scripts);
  EXPECT_EQ(Lines(scripts), (std::vector<std::string>{"0.sql", "b1.sql", "a1.sql"}));

  rtl::TStringList dirs;
  Fill(dirs, {"a1.0.0.1", "b1.0.0.1", "1.0.0.0"});
  SortVersionFolders(dirs);
  EXPECT_EQ(Lines(dirs), (std::vector<std::string>{"1.0.0.0", "b1.0.0.1", "a1.0.0.1"}));
}

// All digits of the name are joined, even across other characters: 2a10.sql is 210, not 2 or 10.
TEST_F(UpdatePackageTest, ScriptNumberIsFormedByTheDigitsOfTheName) {
  struct Case {
    const char* name;
    std::int32_t number;
  } const cases[] = {
      {"001_tables.sql", 1},
      {"2a10.sql", 210},
      {"ver2_1.sql", 21},
      {"2147483647.sql", 2147483647},
  };
  for (const auto& c : cases) EXPECT_EQ(ScriptNumber(c.name), c.number) << c.name;
  // No digits, one above the largest 32-bit signed value, and far above it: each raises instead of
  // wrapping round.
  for (const char* name : {"tables.sql", "2147483648.sql", "99999999999.sql"}) {
    EXPECT_THROW(ScriptNumber(name), rtl::EConvertError) << name;
  }
}

TEST_F(UpdatePackageTest, ScriptsRunInTheOrderOfTheirNumbers) {
  for (const char* name : {"10_b.sql", "9_a.sql", "1.sql", "notes.txt", ".5.sql", "20.SQL"}) {
    package_.WritePackageFile(std::string("Scripts\\1.0.0.1\\") + name, "SELECT 1");
  }
  // Unlike version folders, scripts are listed even when hidden or of the system kind, so .5.sql
  // and this FIFO both take their places by number.
  ASSERT_EQ(::mkfifo(package_.HostPath("C:\\Csomag\\Scripts\\1.0.0.1\\7.sql").c_str(), 0600), 0);
  EXPECT_EQ(Scripts("1.0.0.1"),
            (std::vector<std::string>{"1.sql", ".5.sql", "7.sql", "9_a.sql", "10_b.sql", "20.SQL"}));
}

// A single entry is never compared, so its name is not turned into a number; the second script
// forces a comparison, which raises.
TEST_F(UpdatePackageTest, ASingleScriptNeedsNoDigitsButTwoDo) {
  package_.WritePackageFile("Scripts\\1.0.0.1\\tables.sql");
  EXPECT_EQ(Scripts("1.0.0.1"), (std::vector<std::string>{"tables.sql"}));
  package_.WritePackageFile("Scripts\\1.0.0.1\\views.sql");
  EXPECT_THROW(Scripts("1.0.0.1"), rtl::EConvertError);
}

TEST_F(UpdatePackageTest, AVersionFolderWithoutScriptsListsNone) {
  package_.WritePackageFile("Scripts\\1.0.0.1\\readme.txt");
  // The folder exists but holds no .sql file; a missing folder gives the same empty list, not an
  // error.
  EXPECT_TRUE(Scripts("1.0.0.1").empty());
  EXPECT_TRUE(Scripts("1.5.0.0").empty());  // no such folder
}

}  // namespace
}  // namespace vorax::setup
