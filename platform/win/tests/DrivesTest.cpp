/*
 * Checks the drive list, drive type, system folder and module name functions against temporary
 * drive tables, then how settings are loaded. The settings tests start from a cleared environment
 * and add one layer at a time: built-in defaults, then the configuration file, then environment
 * variables, each overriding the one before. Failures to parse must come out as exceptions that
 * name the file.
 */
#include "win/Drives.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "rtl/Exceptions.h"
#include "win/Settings.h"
#include "win/testing/TemporaryDrives.h"

namespace win {
namespace {

using testing::TemporaryDrives;

// The walk a caller makes over the list: zero-terminated roots until an empty one.
std::vector<std::string> WalkDriveList(const char* buffer) {
  std::vector<std::string> roots;
  // Steps over the text and its terminator: "C:\" is three characters, so the next root starts
  // four bytes on. The empty string after the last root ends the walk.
  for (const char* at = buffer; *at != '\0'; at += std::string(at).size() + 1) roots.emplace_back(at);
  return roots;
}

TEST(Drives, ListRootsAndTypesAsWindowsDoes) {
  TemporaryDrives drives;
  // Added out of order on purpose: the list must come back sorted by letter.
  drives.AddDrive('D', DriveType::Remote);
  drives.AddDrive('C', DriveType::Fixed);
  drives.AddDrive('E', DriveType::Optical);
  drives.AddDrive('R', DriveType::RamDisk);
  drives.AddDrive('A', DriveType::Removable);

  char buffer[256] = {};
  // Five roots of four bytes each, terminators included, make 20. The extra zero that closes the
  // list is not counted.
  EXPECT_EQ(GetLogicalDriveStrings(sizeof buffer, buffer), 20u);
  const auto roots = WalkDriveList(buffer);
  EXPECT_EQ(roots, (std::vector<std::string>{"A:\\", "C:\\", "D:\\", "E:\\", "R:\\"}));

  // The caller keeps fixed and remote drives only; the others are skipped.
  std::vector<std::string> searched;
  for (const auto& root : roots) {
    const DriveType type = GetDriveType(root);
    if (type == DriveType::Fixed || type == DriveType::Remote) searched.push_back(root);
  }
  EXPECT_EQ(searched, (std::vector<std::string>{"C:\\", "D:\\"}));

  EXPECT_EQ(GetDriveType("a:\\"), DriveType::Removable);
  EXPECT_EQ(GetDriveType("E:"), DriveType::Optical);
  EXPECT_EQ(GetDriveType("R:\\"), DriveType::RamDisk);
  // An unmapped letter, a path below a root, an empty string, a letter without its colon and a
  // lone backslash are all refused as roots.
  for (const char* notARoot : {"Q:\\", "C:\\x", "", "C", "\\"}) {
    EXPECT_EQ(GetDriveType(notARoot), DriveType::NoRootDir) << notARoot;
  }
}

TEST(Drives, ShortBufferGetsTheSizeNeededAndNothingWritten) {
  TemporaryDrives drives;
  drives.AddDrive('C', DriveType::Fixed);
  drives.AddDrive('D', DriveType::Fixed);
  char buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), 'x');
  // Two roots take 8 bytes and the closing zero makes 9, one more than fits. On failure the result
  // includes that zero; on success, as with the exact buffer below, it does not and is 8.
  EXPECT_EQ(GetLogicalDriveStrings(sizeof buffer, buffer), 9u);
  EXPECT_EQ(buffer[0], 'x');
  char exact[9];
  EXPECT_EQ(GetLogicalDriveStrings(sizeof exact, exact), 8u);
  // Built with an explicit length, since the zeros inside would otherwise end the string after the
  // first root.
  EXPECT_EQ(std::string(exact, 9), std::string("C:\\\0D:\\\0\0", 9));
}

TEST(Drives, SystemFolderIsTheSettingInWindowsForm) {
  TemporaryDrives drives;
  const std::string c = drives.AddDrive('C', DriveType::Fixed);
  std::filesystem::create_directories(c + "/Windows/System32");
  // The setting is a host path with a trailing slash, which must not show in the result.
  drives.SetSystemFolder(c + "/Windows/System32/");
  char buffer[255];
  const auto length = GetSystemDirectory(buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer), "C:\\Windows\\System32");
  EXPECT_EQ(length, std::string(buffer).size());
  char small[4];
  // "C:\Windows\System32" has 19 characters. A buffer that is too small gets 20, the size needed
  // with the terminator, whereas success returns 19.
  EXPECT_EQ(GetSystemDirectory(small, sizeof small), length + 1);
}

TEST(Drives, ModuleFileNameIsThisProgramInWindowsForm) {
  TemporaryDrives drives;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe");
  // Mapping X to the folder of the running test program makes the expected name predictable
  // wherever the program was built.
  drives.MapDrive('X', DriveType::Fixed, exe.parent_path().string());
  EXPECT_EQ(ModuleFileName(), "X:\\" + exe.filename().string());
}

class SettingsTest : public ::testing::Test {
 protected:
  // Values are saved before being cleared, so TearDown can put them back. XDG_CONFIG_HOME then
  // points into the temporary folder, which keeps the real user's configuration out of the
  // results.
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      // An unset variable is stored as nullopt, so that TearDown unsets it again instead of
      // leaving it set but empty.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    setenv("XDG_CONFIG_HOME", (drives_.Root() + "/config").c_str(), 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }
  std::string ConfigFile() const { return drives_.Root() + "/config/vorax/windows.conf"; }

  // A variable that a test sets must be listed here, or its value leaks into later tests.
  static constexpr const char* kVariables[] = {"VORAX_WIN_SETTINGS", "VORAX_DRIVES", "VORAX_SYSTEM_DIR",
                                               "VORAX_REGISTRY", "XDG_CONFIG_HOME"};
  TemporaryDrives drives_;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(SettingsTest, DefaultsWithoutFileOrEnvironment) {
  const Settings settings = LoadSettings();
  ASSERT_EQ(settings.drives.Drives().size(), 1u);
  EXPECT_EQ(settings.drives.Drives()[0].letter, 'C');
  EXPECT_EQ(settings.drives.Drives()[0].type, DriveType::Fixed);
  EXPECT_EQ(settings.drives.Drives()[0].hostRoot, "/");
  EXPECT_EQ(settings.systemFolder, "/usr/local/lib");
  EXPECT_EQ(settings.registryFile, drives_.Root() + "/config/vorax/registry.reg");
}

TEST_F(SettingsTest, FileOverridesDefaultsAndEnvironmentOverridesFile) {
  TemporaryDrives::WriteFile(ConfigFile(),
                             "# drives of this machine\n"
                             "[Drives]\n"
                             "C = fixed, /srv/c\n"
                             "d = remote, /mnt/share\n"
                             "\n"
                             "[Folders]\n"
                             "System = /srv/c/Windows/System32\n"
                             "Registry = /srv/registry.reg\n");
  Settings settings = LoadSettings();
  ASSERT_EQ(settings.drives.Drives().size(), 2u);
  // The file writes this drive as a lower-case "d"; it is found under the upper-case letter.
  EXPECT_EQ(settings.drives.Find('D')->hostRoot, "/mnt/share");
  EXPECT_EQ(settings.drives.Find('D')->type, DriveType::Remote);
  EXPECT_EQ(settings.systemFolder, "/srv/c/Windows/System32");
  EXPECT_EQ(settings.registryFile, "/srv/registry.reg");

  setenv("VORAX_DRIVES", "E=removable,/media/e", 1);
  setenv("VORAX_SYSTEM_DIR", "/opt/system", 1);
  setenv("VORAX_REGISTRY", "/opt/registry.reg", 1);
  settings = LoadSettings();
  // The variable replaces the file's whole drive table: C and D are gone and only E remains.
  ASSERT_EQ(settings.drives.Drives().size(), 1u);
  EXPECT_EQ(settings.drives.Drives()[0].letter, 'E');
  EXPECT_EQ(settings.systemFolder, "/opt/system");
  EXPECT_EQ(settings.registryFile, "/opt/registry.reg");
}

TEST_F(SettingsTest, SettingsFileCanBeNamedByTheEnvironment) {
  // Section and key names are in lower case here and capitalised in the test above; both spellings
  // must be read.
  const std::string file = TemporaryDrives::WriteFile(drives_.Root() + "/elsewhere.conf", "[folders]\nsystem=/x\n");
  setenv("VORAX_WIN_SETTINGS", file.c_str(), 1);
  EXPECT_EQ(LoadSettings().systemFolder, "/x");
}

TEST_F(SettingsTest, BadLinesNameFileAndLine) {
  // An unknown drive type, an unclosed section header, a key without a value and an unknown
  // section.
  for (const char* content : {"[drives]\nC = floppy, /\n", "[drives\n", "[folders]\nsystem\n", "[other]\nkey = 1\n"}) {
    TemporaryDrives::WriteFile(ConfigFile(), content);
    try {
      LoadSettings();
      ADD_FAILURE() << "accepted " << content;
    } catch (const rtl::Exception& e) {
      EXPECT_NE(e.Message().find("windows.conf:"), std::string::npos) << e.Message();
    }
  }
}

}  // namespace
}  // namespace win
