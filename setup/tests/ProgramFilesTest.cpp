/*
 * Checks how the files of a package are copied into the installations and the system folder. The
 * fixture maps drives C and D into a temporary tree and puts three files into the package; a test
 * then adds file items and installation folders and calls Copy. Copy returns how often the
 * progress callback ran, which the tests compare along with the files on the drives.
 */
#include "ProgramFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "PackageFolder.h"
#include "rtl/FileNames.h"
#include "rtl/Files.h"
#include "rtl/PathResolver.h"

namespace vorax::setup {
namespace {

using testing::PackageFolder;
using testing::ReadFileBytes;

// The folders end in "\" because file names are joined straight onto them.
constexpr const char* kSystemDir = "C:\\Windows\\System32\\";
constexpr const char* kFirstInstall = "C:\\Program Files\\Tarvik\\Ber\\";
constexpr const char* kSecondInstall = "D:\\Ber\\";

class ProgramFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drive D has to be mapped before a folder can be made on it; PackageFolder itself maps only
    // C.
    package_.Drives().AddDrive('D', win::DriveType::Fixed);
    rtl::ForceDirectories(kSystemDir);
    rtl::ForceDirectories(kSecondInstall);
    package_.WritePackageFile("Files\\prog.exe", "new program");
    package_.WritePackageFile("Files\\x.dll", "library");
    package_.WritePackageFile("Files\\readme.txt", "read me");
  }

  void Add(const char* source, const char* value) { items_.push_back(ParseFileItem(source, value)); }

  // Runs the copy over the fixture's items and folders and counts the progress steps.
  int Copy() {
    int steps = 0;
    CopyProgramFiles(items_, installDirs_, PackageFolder::kExeDir, kSystemDir, [&] { ++steps; });
    return steps;
  }

  // Goes through the path resolver and so reaches drive D as well, while PackageFolder's Write
  // works on drive C only.
  static void WriteFile(const std::string& windowsPath, std::string_view content) {
    rtl::ForceDirectories(rtl::ExtractFilePath(windowsPath));
    std::ofstream(rtl::CurrentPathResolver().ToHost(windowsPath), std::ios::binary) << content;
  }

  PackageFolder package_;
  TFileItems items_;
  rtl::TStringList installDirs_;
};

TEST_F(ProgramFilesTest, EveryFileLandsInEveryInstallationOrInTheSystemFolder) {
  Add("prog.exe", "bin\\prog.exe;SC_DESKTOP");
  Add("x.dll", "x.dll;SYSTEM");
  Add("missing.txt", "missing.txt");
  Add("readme.txt", "docs\\hu\\readme.txt");
  installDirs_.Add(kFirstInstall);  // does not exist yet
  installDirs_.Add(kSecondInstall);

  // 4 items times 2 installations make 8 steps. The missing file and the system file count for
  // each installation too.
  EXPECT_EQ(Copy(), 8);
  for (const std::string dir : {kFirstInstall, kSecondInstall}) {
    EXPECT_EQ(ReadFileBytes(dir + "bin\\prog.exe"), "new program") << dir;
    EXPECT_EQ(ReadFileBytes(dir + "docs\\hu\\readme.txt"), "read me") << dir;
    // A SYSTEM item goes to the system folder instead of the installations, not in addition to
    // them.
    EXPECT_FALSE(rtl::FileExists(dir + "x.dll")) << dir;
    EXPECT_FALSE(rtl::FileExists(dir + "missing.txt")) << dir;
  }
  EXPECT_EQ(ReadFileBytes(std::string(kSystemDir) + "x.dll"), "library");
}

TEST_F(ProgramFilesTest, AReadOnlyTargetIsReplacedAndNoLongerReadOnly) {
  Add("prog.exe", "bin\\prog.exe");
  installDirs_.Add(kSecondInstall);
  const std::string target = std::string(kSecondInstall) + "bin\\prog.exe";
  WriteFile(target, "old program");
  // Set after the old content is written, since a read-only file could not be filled. If it fails,
  // the test would prove nothing, so it stops.
  ASSERT_EQ(rtl::FileSetAttr(target, rtl::faReadOnly), 0);

  EXPECT_EQ(Copy(), 1);
  EXPECT_EQ(ReadFileBytes(target), "new program");
  EXPECT_EQ(rtl::FileGetAttr(target) & rtl::faReadOnly, 0);
}

TEST_F(ProgramFilesTest, WithoutInstallationsNothingIsCopied) {
  Add("x.dll", "x.dll;SYSTEM");
  Add("prog.exe", "prog.exe");
  // Even the SYSTEM item is left out, though its target does not depend on an installation folder.
  EXPECT_EQ(Copy(), 0);
  EXPECT_FALSE(rtl::FileExists(std::string(kSystemDir) + "x.dll"));
}

TEST_F(ProgramFilesTest, TheFirstInstallationFolderIsMadeEvenWithoutFiles) {
  // No items are added, so the folder can only come from the preparation of the copy.
  installDirs_.Add(kFirstInstall);
  EXPECT_EQ(Copy(), 0);
  EXPECT_TRUE(rtl::DirectoryExists(kFirstInstall));
}

}  // namespace
}  // namespace vorax::setup
