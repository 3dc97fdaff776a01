/*
 * Checks TFileStream against real files and then checks that the path routines, the string list
 * and the INI file translate their names through one installed resolver. Each test has its own
 * TestFolder, which names the same entry twice: Win gives the Windows path for the code under
 * test, Host and Read give the host's view for the check. The resolver test swaps a setting shared
 * by other code, so it must put the former resolver back on leaving.
 */
#include "rtl/FileStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TestFolder.h"
#include "rtl/Exceptions.h"
#include "rtl/FileSearch.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/PathResolver.h"
#include "rtl/Strings.h"

namespace rtl {
namespace {

TEST(FileStream, ReadWriteSeekAndSize) {
  rtl::testing::TestFolder folder;
  {
    // The inner block ends the stream's life before the bytes are checked.
    TFileStream out(folder.Win("data.bin"), fmCreate);
    EXPECT_EQ(out.Write("0123456789", 10), 10);
    EXPECT_EQ(out.Size(), 10);
    EXPECT_EQ(out.Position(), 10);
    // Four back from the end of ten bytes is offset 6, so "AB" overwrites the digits 6 and 7 and
    // the size stays 10.
    EXPECT_EQ(out.Seek(-4, TSeekOrigin::soEnd), 6);
    EXPECT_EQ(out.Write("AB", 2), 2);
  }
  EXPECT_EQ(folder.Read("data.bin"), "012345AB89");

  TFileStream in(folder.Win("data.bin"), fmOpenRead | fmShareDenyNone);
  char buffer[8] = {};
  EXPECT_EQ(in.Seek(3, TSeekOrigin::soBeginning), 3);
  EXPECT_EQ(in.Read(buffer, 4), 4);
  EXPECT_EQ(std::string(buffer, 4), "345A");
  // Reading 4 bytes from offset 3 leaves the position at 7, and 2 more make 9, so one byte is left
  // to read.
  EXPECT_EQ(in.Seek(2, TSeekOrigin::soCurrent), 9);
  EXPECT_EQ(in.Read(buffer, 8), 1);  // short at the end
  EXPECT_EQ(in.Read(buffer, 8), 0);
  EXPECT_EQ(in.Seek(-100, TSeekOrigin::soCurrent), 10);  // refused: the position stays
  EXPECT_EQ(in.Seek(20, TSeekOrigin::soBeginning), 20);  // beyond the end is allowed
  EXPECT_EQ(in.Read(buffer, 1), 0);
  // Seeking past the end does not grow the file.
  EXPECT_EQ(in.Size(), 10);
  EXPECT_EQ(in.Position(), 20);
  EXPECT_EQ(in.Write("x", 1), 0);  // opened for reading only

  TFileStream both(folder.Win("data.bin"), fmOpenReadWrite);
  both.SetPosition(10);
  EXPECT_EQ(both.Write("C", 1), 1);
  // The stream is still open here, so the write must reach the file without waiting for a close.
  EXPECT_EQ(folder.Read("data.bin"), "012345AB89C");
}

TEST(FileStream, FilesThatCannotBeHadRaise) {
  rtl::testing::TestFolder folder;
  std::filesystem::create_directories(folder.Host("dir"));
  EXPECT_THROW(TFileStream(folder.Win("dir"), fmOpenRead), EFOpenError);
  EXPECT_THROW(TFileStream(folder.Win("dir"), fmCreate), EFCreateError);
  EXPECT_THROW(TFileStream(folder.Win("no\\such.bin"), fmCreate), EFCreateError);
  try {
    TFileStream stream(folder.Win("none.bin"), fmOpenRead);
    FAIL();
  } catch (const EFOpenError& e) {
    // Only the start of the message is compared; what follows the file name is left open.
    EXPECT_EQ(e.Message().rfind("Cannot open file \"" + folder.Win("none.bin") + "\". ", 0), 0u) << e.Message();
  }
}

// A drive-letter resolver of the test's own: "Q:\" is the test folder.
class DriveQResolver final : public PathResolver {
 public:
  explicit DriveQResolver(std::string root) : root_(std::move(root)) {}
  // With the root "/t", "Q:\a\b.sql" becomes "/t/a/b.sql". A path without the exact prefix only
  // has its backslashes turned.
  std::string ToHost(std::string_view windowsPath) const override {
    std::string path(windowsPath);
    if (path.rfind("Q:\\", 0) == 0) path = root_ + "/" + path.substr(3);
    for (char& c : path) c = c == '\\' ? '/' : c;
    return path;
  }
  std::string ToWindows(std::string_view hostPath) const override {
    std::string path(hostPath);
    // The slash belongs to the test, so that "/t2/x" is not taken for a path under "/t".
    if (path.rfind(root_ + "/", 0) == 0) path = "Q:\\" + path.substr(root_.size() + 1);
    for (char& c : path) c = c == '/' ? '\\' : c;
    return path;
  }

 private:
  std::string root_;
};

TEST(PathResolution, EveryFileRoutineGoesThroughTheInstalledResolver) {
  rtl::testing::TestFolder folder;
  auto previous = SetPathResolver(std::make_shared<DriveQResolver>(folder.Host().string()));
  // The destructor also runs when a failed ASSERT_EQ leaves the test early.
  struct Restore {
    std::shared_ptr<const PathResolver> previous;
    ~Restore() { SetPathResolver(previous); }
  } restore{previous};

  EXPECT_TRUE(ForceDirectories("Q:\\Scripts\\1.0.0.1\\"));
  TStringList script;
  script.Add("SELECT 1");
  script.SaveToFile("Q:\\Scripts\\1.0.0.1\\001.sql");
  EXPECT_EQ(folder.Read("Scripts/1.0.0.1/001.sql"), "SELECT 1\r\n");
  EXPECT_TRUE(FileExists("Q:\\Scripts\\1.0.0.1\\001.sql"));
  EXPECT_TRUE(DirectoryExists("Q:\\Scripts"));
  EXPECT_TRUE(CopyFile("Q:\\Scripts\\1.0.0.1\\001.sql", "Q:\\copy.sql", false));
  EXPECT_EQ(FileGetAttr("Q:\\copy.sql"), 0);
  EXPECT_TRUE(RenameFile("Q:\\copy.sql", "Q:\\moved.sql"));

  TSearchRec sr;
  // Only one name can match: 001.sql lies deeper and copy.sql has been renamed.
  ASSERT_EQ(FindFirst("Q:\\*.sql", 0, sr), 0);
  EXPECT_EQ(sr.Name, "moved.sql");
  FindClose(sr);

  TIniFile ini("Q:\\setup.ini");
  ini.WriteString("MAIN", "MainApp", "main.exe");
  EXPECT_EQ(ini.ReadString("MAIN", "MainApp", ""), "main.exe");
  EXPECT_TRUE(std::filesystem::exists(folder.Host("setup.ini")));
  EXPECT_TRUE(DeleteFile("Q:\\moved.sql"));
}

}  // namespace
}  // namespace rtl
