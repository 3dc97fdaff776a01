/*
 * Checks the translation of paths between Windows and host form in both directions, then the
 * parsing of the drive table's text form. The fixture maps C and D to temporary folders with real
 * files, because case-insensitive lookup matches against names that exist on disk. The tests then
 * go through the current rtl resolver or the rtl file functions, which are expected to follow
 * those drives.
 */
#include "win/DriveResolver.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "rtl/Cp1250.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/PathResolver.h"
#include "win/testing/TemporaryDrives.h"

namespace win {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryDrives;

// Gives the expected result for a host path that no drive holds.
std::string Backslashed(std::string path) {
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

class DriveResolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    c_ = drives_.AddDrive('C', DriveType::Fixed);
    d_ = drives_.AddDrive('D', DriveType::Remote);
    fs::create_directories(c_ + "/Program Files/Tarvik/Sz\xC3\xA1mla");  // "Számla" in UTF-8
    TemporaryDrives::WriteFile(c_ + "/Program Files/Tarvik/Sz\xC3\xA1mla/Main.EXE", "x");
    fs::create_directories(d_ + "/Share");
  }
  const rtl::PathResolver& Resolver() const { return rtl::CurrentPathResolver(); }

  TemporaryDrives drives_;
  std::string c_;
  std::string d_;
};

// Existing components take the host's spelling and the rest stays as written: in
// D:\share\new\file.txt, "share" becomes "Share" while "new" is kept. A letter without a drive
// gives an empty string.
TEST_F(DriveResolverTest, WindowsPathsResolveToHostPaths) {
  struct Case {
    std::string windows;
    std::string host;
  } const cases[] = {
      {"C:\\Program Files\\Tarvik\\", c_ + "/Program Files/Tarvik/"},
      // Components that do not exist as written take the host's spelling, accents included.
      {"c:\\PROGRAM FILES\\tarvik\\" + rtl::W("SZÁMLA") + "\\main.exe",
       c_ + "/Program Files/Tarvik/Sz\xC3\xA1mla/Main.EXE"},
      // A doubled separator, "." and ".." are harmless; ".." stops at the drive root.
      {"C:\\Program Files\\\\Tarvik\\.\\..\\..\\..\\Program Files", c_ + "/Program Files"},
      {"D:\\share\\new\\file.txt", d_ + "/Share/new/file.txt"},
      {"C:\\", c_ + "/"},
      {"C:", c_ + "/"},
      {"C:Program Files", c_ + "/Program Files"},
      {"C:/Program Files/Tarvik", c_ + "/Program Files/Tarvik"},
      {"Q:\\anything", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Resolver().ToHost(c.windows), c.host) << c.windows;
}

// Windows paths are in code page 1250 and host paths in UTF-8, so the "á" stored as C3 A1 on the
// host must come back as the single byte E1.
TEST_F(DriveResolverTest, HostPathsResolveToWindowsPaths) {
  const std::string nested = drives_.AddDrive('E', DriveType::Fixed);
  fs::create_directories(c_ + "/inner");
  // F lies inside C's folder, so both roots hold inner/x. The expected answer is F:\x, not
  // C:\inner\x.
  drives_.MapDrive('F', DriveType::Fixed, c_ + "/inner");
  struct Case {
    std::string host;
    std::string windows;
  } const cases[] = {
      {c_ + "/Program Files/Tarvik/Sz\xC3\xA1mla/", "C:\\Program Files\\Tarvik\\Sz\xE1mla\\"},
      {c_, "C:\\"},
      {c_ + "/", "C:\\"},
      {d_ + "/Share/x.txt", "D:\\Share\\x.txt"},
      {nested + "/a/../b", "E:\\b"},
      // The deepest root holding the path wins.
      {c_ + "/inner/x", "F:\\x"},
      // A sibling whose name merely begins like a root is not under it.
      {c_ + "-other/x", Backslashed(c_ + "-other/x")},
  };
  for (const auto& c : cases) EXPECT_EQ(Resolver().ToWindows(c.host), c.windows) << c.host;
  // No drive holds the path: its own folders with "\" separators.
}

TEST_F(DriveResolverTest, BothWaysAgreeForExistingFiles) {
  const std::string host = c_ + "/Program Files/Tarvik/Sz\xC3\xA1mla/Main.EXE";
  EXPECT_EQ(Resolver().ToHost(Resolver().ToWindows(host)), host);
}

TEST_F(DriveResolverTest, PathsWithoutDriveKeepTheirPlace) {
  const auto cwd = fs::current_path();
  // Relative paths are matched from the process's current folder, so the test moves there and must
  // move back before the temporary folders go away. The checks in between are non-fatal, so a
  // failed one still reaches the restore.
  fs::current_path(c_ + "/Program Files");
  EXPECT_EQ(Resolver().ToHost("tarvik\\SZ\xC1MLA\\"), "Tarvik/Sz\xC3\xA1mla/");
  // With no root to stop at, leading ".." components are kept and only "x\.." cancels out. The
  // rooted path below drops its surplus "..".
  EXPECT_EQ(Resolver().ToHost("..\\..\\x\\..\\y"), "../../y");
  EXPECT_EQ(Resolver().ToHost("\\usr\\..\\..\\tmp"), "/tmp");
  fs::current_path(cwd);
  EXPECT_EQ(Resolver().ToHost(""), "");
}

TEST_F(DriveResolverTest, RunTimeFileFunctionsGoThroughTheDriveTable) {
  EXPECT_TRUE(rtl::FileExists("c:\\program files\\TARVIK\\" + rtl::W("számla") + "\\main.exe"));
  EXPECT_TRUE(rtl::DirectoryExists("D:\\SHARE"));
  // The same folders exist on C only, so this fails unless the drive letter is ignored.
  EXPECT_FALSE(rtl::FileExists("D:\\Program Files\\Tarvik\\" + rtl::W("Számla") + "\\Main.EXE"));
}

// Needs a host file system that tells case apart, as the two files differ in nothing else.
// "FILE.txt" sorts before "File.txt" because "I" (0x49) is lower than "i" (0x69).
TEST_F(DriveResolverTest, ExactNameWinsOverCaseInsensitiveMatches) {
  TemporaryDrives::WriteFile(c_ + "/dup/File.txt", "a");
  TemporaryDrives::WriteFile(c_ + "/dup/FILE.txt", "b");
  EXPECT_EQ(Resolver().ToHost("C:\\dup\\FILE.txt"), c_ + "/dup/FILE.txt");
  EXPECT_EQ(Resolver().ToHost("C:\\dup\\File.txt"), c_ + "/dup/File.txt");
  // Several inexact matches: the first in name order, every time.
  EXPECT_EQ(Resolver().ToHost("C:\\dup\\file.txt"), c_ + "/dup/FILE.txt");
}

// Letters and type names are accepted in either case, blanks around the parts are trimmed, and the
// empty entry between the two semicolons is skipped, which leaves five drives.
TEST(DriveTable, ParsesTheEnvironmentForm) {
  const auto table = DriveTable::Parse(
      " c = fixed , / ; D=REMOTE,/mnt/share;;E=removable,/media/e ; F=optical,/cd;G=ramdisk,/dev/shm");
  ASSERT_EQ(table.Drives().size(), 5u);
  EXPECT_EQ(table.Drives()[0].letter, 'C');
  EXPECT_EQ(table.Drives()[0].hostRoot, "/");
  EXPECT_EQ(table.Drives()[1].type, DriveType::Remote);
  EXPECT_EQ(table.Drives()[1].hostRoot, "/mnt/share");
  EXPECT_EQ(table.Drives()[2].type, DriveType::Removable);
  EXPECT_EQ(table.Drives()[3].type, DriveType::Optical);
  EXPECT_EQ(table.Drives()[4].type, DriveType::RamDisk);
}

// In turn: a relative root, a two-letter name, a digit as the letter, an unknown type, an entry
// without "=", and one without a root.
TEST(DriveTable, RejectsBadEntries) {
  for (const char* entries : {"C=fixed,relative/path", "CD=fixed,/", "1=fixed,/", "C=floppy,/", "C", "C=fixed"}) {
    EXPECT_THROW(DriveTable::Parse(entries), rtl::Exception) << entries;
  }
}

}  // namespace
}  // namespace win
