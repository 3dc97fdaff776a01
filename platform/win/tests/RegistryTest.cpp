/*
 * Checks how Registry reads values from a registry text file and what it answers when the file has
 * none. For the shell folders key, missing values come from the XDG folders, translated to Windows
 * paths through the temporary drive C. The tests set up the environment and the registry file
 * first and then open a key, since opening is the step that reports a damaged file.
 */
#include "win/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "rtl/Cp1250.h"
#include "win/testing/TemporaryDrives.h"

namespace win {
namespace {

using testing::TemporaryDrives;

// A user with a home folder on drive C and the XDG variables pointing into it.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The home folder lies under C's root, which is why the expected paths begin with
    // C:\home\anna.
    home_ = drives_.AddDrive('C', DriveType::Fixed) + "/home/anna";
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("HOME", home_.c_str(), 1);
    // With both variables unset, the configuration and data folders are derived from HOME. A test
    // may set them again, as TearDown restores all three.
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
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
  void WriteRegistry(std::string_view text) { TemporaryDrives::WriteFile(drives_.Current().registryFile, text); }
  // Uses a new Registry for each read, so files and variables changed earlier in a test take
  // effect. The key is opened with create, because the file may lack it.
  static std::string ShellFolder(std::string_view name) {
    Registry registry;
    registry.OpenKey(kShellFoldersKey, true);
    return registry.ReadString(name);
  }

  TemporaryDrives drives_;
  std::string home_;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(RegistryTest, ShellFoldersDefaultToTheXdgFoldersInWindowsForm) {
  struct Case {
    const char* name;
    const char* windows;
  } const cases[] = {
      {"Desktop", "C:\\home\\anna\\Desktop"},
      {"Personal", "C:\\home\\anna\\Documents"},
      {"Start Menu", "C:\\home\\anna\\.local\\share\\applications"},
      {"Programs", "C:\\home\\anna\\.local\\share\\applications"},
      {"Startup", "C:\\home\\anna\\.config\\autostart"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShellFolder(c.name), c.windows) << c.name;
}

// Covers both forms of a user folder, one relative to $HOME and one absolute. Programs follows the
// data folder instead, so moving XDG_DATA_HOME moves it.
TEST_F(RegistryTest, XdgUserDirsAndBaseFoldersMoveTheDefaults) {
  TemporaryDrives::WriteFile(home_ + "/.config/user-dirs.dirs",
                             "# written by xdg-user-dirs-update\n"
                             "XDG_DESKTOP_DIR=\"$HOME/Asztal\"\n"
                             "XDG_DOCUMENTS_DIR=\"" +
                                 home_ + "/Dokumentumok\"\n");
  setenv("XDG_DATA_HOME", (home_ + "/data").c_str(), 1);
  EXPECT_EQ(ShellFolder("Desktop"), "C:\\home\\anna\\Asztal");
  EXPECT_EQ(ShellFolder("Personal"), "C:\\home\\anna\\Dokumentumok");
  EXPECT_EQ(ShellFolder("Programs"), "C:\\home\\anna\\data\\applications");
}

// Names match regardless of case, "@" is the value with the empty name, and a folder the file does
// not mention (Personal) keeps its default.
TEST_F(RegistryTest, FileValuesWinOverDefaults) {
  WriteRegistry(
      "Windows Registry Editor Version 5.00\n"
      "\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders]\n"
      "\"Desktop\"=\"D:\\\\Asztal\"\n"
      "\"programs\"=\"C:\\\\Men\xC3\xBC \\\"Tarvik\\\"\"\n"  // Menü "Tarvik", escaped
      "\"Startup\"=hex(2):43,00,3a,00,5c,00,25,00,41,00,25,00,00,00\n"
      "@=\"default\"\n");
  EXPECT_EQ(ShellFolder("Desktop"), "D:\\Asztal");
  EXPECT_EQ(ShellFolder("PROGRAMS"), rtl::W("C:\\Menü \"Tarvik\""));
  // An expandable string is read as it is stored.
  EXPECT_EQ(ShellFolder("Startup"), "C:\\%A%");
  EXPECT_EQ(ShellFolder("Personal"), "C:\\home\\anna\\Documents");
  EXPECT_EQ(ShellFolder(""), "default");
}

// ReadString tells two cases apart: a value of another type throws, a missing value gives an empty
// string. ValueExists is the way to find out whether an empty result means missing.
TEST_F(RegistryTest, ValuesOtherThanTextsAreErrorsAndMissingOnesEmpty) {
  WriteRegistry(
      "[HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders]\n"
      "\"Desktop\"=dword:00000001\n"
      "\"Personal\"=hex:01,02,\\\n"
      "  03,04\n");
  Registry registry;
  // The trailing backslash must not matter, nor the short root name HKCU in the file. The hex
  // value continues over a line break after its final backslash.
  ASSERT_TRUE(registry.OpenKey("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders\\", false));
  EXPECT_THROW(registry.ReadString("Desktop"), ERegistryException);
  EXPECT_THROW(registry.ReadString("Personal"), ERegistryException);
  EXPECT_TRUE(registry.ValueExists("desktop"));
  EXPECT_FALSE(registry.ValueExists("Favorites"));
  EXPECT_EQ(registry.ReadString("Favorites"), "");
}

TEST_F(RegistryTest, MissingKeysOpenOnlyWithCreate) {
  Registry registry;
  EXPECT_FALSE(registry.OpenKey("\\Software\\Tarvik", false));
  // The failed open left no key open, so reading is an error here, unlike reading a missing value
  // from an open key.
  EXPECT_THROW(registry.ReadString("x"), ERegistryException);
  EXPECT_TRUE(registry.OpenKey("\\Software\\Tarvik", true));
  EXPECT_EQ(registry.ReadString("x"), "");
  // The shell folders exist for the current user only.
  Registry machine(RootKey::LocalMachine);
  EXPECT_FALSE(machine.OpenKey(kShellFoldersKey, false));
}

TEST_F(RegistryTest, UnreadableLinesAreErrorsNamingTheLine) {
  // In turn: a value before any key, an unsupported root, an unclosed text, an unquoted name, a
  // bad hex digit, an unclosed key header and a missing value.
  for (const char* text :
       {"\"Desktop\"=\"x\"\n", "[HKEY_CLASSES_ROOT\\x]\n", "[HKCU\\x]\n\"a\"=\"open\n", "[HKCU\\x]\nDesktop=\"x\"\n",
        "[HKCU\\x]\n\"a\"=hex(2):4g,00\n", "[HKCU\\x\n", "[HKCU\\x]\n\"a\"=\n"}) {
    WriteRegistry(text);
    Registry registry;
    try {
      // Most of the damage sits under another key than the one opened, so the whole file has to be
      // checked, not just the wanted part.
      registry.OpenKey(kShellFoldersKey, true);
      ADD_FAILURE() << "accepted " << text;
    } catch (const ERegistryException& e) {
      EXPECT_NE(e.Message().find("registry.reg:"), std::string::npos) << e.Message();
    }
  }
}

}  // namespace
}  // namespace win
