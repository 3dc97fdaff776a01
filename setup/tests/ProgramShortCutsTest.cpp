/*
 * Checks which shortcuts are made for the installed programs and which desktop groups are opened
 * afterwards. The fixture supplies temporary shell folders, one installation and a command runner
 * that records paths instead of opening them. A test writes existing links, adds file items and
 * calls Make, which fills groups_; OpenDesktopGroup then takes that list. Make's result tells only
 * about desktop shortcuts.
 */
#include "ProgramShortCuts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ShellFolders.h"
#include "rtl/Files.h"
#include "rtl/PathResolver.h"
#include "win/ShellLink.h"
#include "win/ShellOpen.h"

namespace vorax::setup {
namespace {

using testing::kDesktop;
using testing::kPrograms;
using testing::Lines;

constexpr const char* kInstall = "C:\\Tarvik\\Ber\\";

std::string Desktop(const std::string& relative) { return kDesktop + relative; }

class ProgramShortCutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main_.MainApp = "Tarvik.exe";
    installDirs_.Add(kInstall);
    // The runner replaces the real one for the whole process. It notes the path to open and
    // answers with the next prepared result, or with success when none is left.
    previousRunner_ = win::SetCommandRunner([this](const std::vector<std::string>& argv) {
      opened_.push_back(argv.at(1));
      return openResults_.empty() ? win::kShellOpenSucceeded : Next();
    });
  }
  // The runner captured this fixture, so it must be taken out before the fixture is destroyed.
  void TearDown() override { win::SetCommandRunner(previousRunner_); }

  // Takes the results in the order given; the list must not be empty.
  std::intptr_t Next() {
    const std::intptr_t result = openResults_.front();
    openResults_.erase(openResults_.begin());
    return result;
  }

  void Add(const char* source, const char* value) { items_.push_back(ParseFileItem(source, value)); }
  bool Make() { return MakeProgramShortCuts(items_, installDirs_, main_, groups_); }

  // The target of a link file, none when there is no readable link.
  static std::optional<std::string> Target(const std::string& linkFile) {
    // An unreadable link counts as none, so EXPECT_FALSE on the result does not tell a broken link
    // from a missing one.
    const auto link = win::LoadShellLink(linkFile);
    return link ? std::optional<std::string>(link->path) : std::nullopt;
  }
  static std::string Host(const std::string& windowsPath) { return rtl::CurrentPathResolver().ToHost(windowsPath); }

  testing::ShellFolders folders_;
  TMainSection main_;
  TFileItems items_;
  rtl::TStringList installDirs_;
  rtl::TStringList groups_;
  std::vector<std::string> opened_;
  std::vector<std::intptr_t> openResults_;
  win::CommandRunner previousRunner_;
};

TEST_F(ProgramShortCutsTest, DesktopGroupsAreWhereTheMainProgramsShortCutsLie) {
  folders_.WriteLink(Desktop("Tarvik.lnk"), "C:\\Tarvik\\Ber\\Tarvik.exe");
  folders_.WriteLink(Desktop("Apps\\Tarvik.lnk"), "C:\\Tarvik\\Ber\\TARVIK.EXE");
  // "apps\" and "Apps\" are one group and are listed once. The target's drive and letter case do
  // not matter either, only its file name.
  folders_.WriteLink(Desktop("apps\\Tarvik 2.lnk"), "D:\\Tarvik\\Tarvik.exe");
  folders_.WriteLink(Desktop("Other\\Program.lnk"), "C:\\Old\\prog.exe");
  Add("helper.exe", "helper.exe;SC_DESKTOP");
  Add("prog.exe", "bin\\prog.exe;SC_DESKTOP;NAME=Program");
  Add("notes.txt", "notes.txt");
  // A folder without a link to the main program does not become a group.
  rtl::ForceDirectories(Desktop("Apps\\Old"));

  EXPECT_TRUE(Make());
  // The empty entry stands for the desktop itself.
  EXPECT_EQ(Lines(groups_), (std::vector<std::string>{"", "Apps\\"}));
  EXPECT_EQ(Target(Desktop("helper.exe.lnk")), "C:\\Tarvik\\Ber\\helper.exe");
  EXPECT_EQ(Target(Desktop("Apps\\helper.exe.lnk")), "C:\\Tarvik\\Ber\\helper.exe");
  // The desktop as a whole holds a shortcut to prog.exe (in Other\), Apps\ does not.
  EXPECT_FALSE(Target(Desktop("Program.lnk")));
  EXPECT_EQ(Target(Desktop("Apps\\Program.lnk")), "C:\\Tarvik\\Ber\\bin\\prog.exe");
  EXPECT_FALSE(rtl::FileExists(Desktop("notes.txt.lnk")));

  OpenDesktopGroup(groups_);
  // The desktop itself is passed over, so the first group with a name is opened.
  EXPECT_EQ(opened_, (std::vector<std::string>{Host(Desktop("Apps\\"))}));
}

TEST_F(ProgramShortCutsTest, AnExistingShortCutToTheSourceNameKeepsTheGroupAsItIs) {
  folders_.WriteLink(Desktop("Tarvik.lnk"), "C:\\Tarvik\\Ber\\Tarvik.exe");
  // Lies in a sub-folder, points elsewhere and is written in capitals, yet it still counts as a
  // shortcut to helper.exe.
  folders_.WriteLink(Desktop("Old\\helper.lnk"), "C:\\Elsewhere\\HELPER.EXE");
  Add("helper.exe", "tools\\helper.exe;SC_DESKTOP");
  Add("setup.bin", "tools\\other.exe;SC_DESKTOP;NAME=Other");  // looked for by its source name
  folders_.WriteLink(Desktop("Other.lnk"), "C:\\Old\\other.exe");

  EXPECT_TRUE(Make());
  EXPECT_FALSE(rtl::FileExists(Desktop("tools\\helper.exe.lnk")));
  // The old link leads to other.exe, not to the source name setup.bin, so it does not hold the new
  // one back and is overwritten.
  EXPECT_EQ(Target(Desktop("Other.lnk")), "C:\\Tarvik\\Ber\\tools\\other.exe");
}

TEST_F(ProgramShortCutsTest, WithoutAMainProgramShortCutTheConfiguredGroupTakesTheNewOnes) {
  struct Case {
    const char* desktopProgramGroup;
    const char* link;
    std::vector<std::string> opened;
  } const cases[] = {
      {"", "Program.lnk", {}},
      {"Tarvik", "Tarvik\\Program.lnk", {Host(Desktop("Tarvik"))}},
  };
  // The flags are in small letters here, to show that their case does not matter.
  Add("prog.exe", "bin\\prog.exe;sc_desktop;name=Program");
  for (const auto& c : cases) {
    main_.DesktopProgramGroup = c.desktopProgramGroup;
    opened_.clear();
    EXPECT_TRUE(Make()) << c.desktopProgramGroup;
    // One entry in both rounds shows that Make refills the list instead of adding to it.
    EXPECT_EQ(Lines(groups_), std::vector<std::string>{c.desktopProgramGroup});
    // In the second round the desktop already holds the link of the first, but only the group
    // "Tarvik" is searched, so a new one is made there.
    EXPECT_EQ(Target(Desktop(c.link)), "C:\\Tarvik\\Ber\\bin\\prog.exe") << c.desktopProgramGroup;
    OpenDesktopGroup(groups_);
    // An empty group name means the desktop itself, for which nothing is opened.
    EXPECT_EQ(opened_, c.opened) << c.desktopProgramGroup;
  }
}

TEST_F(ProgramShortCutsTest, ProgramMenuShortCutsGoIntoTheConfiguredGroupOnly) {
  const std::string link = std::string(kPrograms) + "Tarvik programok\\Program.lnk";
  folders_.WriteLink(link, "C:\\Old\\prog.exe");
  Add("prog.exe", "bin\\prog.exe;SC_PROGRAMS;NAME=Program");

  EXPECT_FALSE(Make());  // no desktop shortcut made
  // No program group is configured yet, so the old link stays untouched.
  EXPECT_EQ(Target(link), "C:\\Old\\prog.exe");

  main_.ProgramsProgramGroup = "Tarvik programok";
  EXPECT_FALSE(Make());
  // Unlike on the desktop, an existing link to the same program does not hold the new one back; it
  // is replaced.
  EXPECT_EQ(Target(link), "C:\\Tarvik\\Ber\\bin\\prog.exe");
}

TEST_F(ProgramShortCutsTest, ADefaultNameWithAFolderPartWritesNoLinkButCountsAsMade) {
  // Without NAME the link is called after the whole target, "bin\prog.exe", and the desktop has no
  // folder "bin".
  Add("prog.exe", "bin\\prog.exe;SC_DESKTOP");
  EXPECT_TRUE(Make());
  EXPECT_FALSE(rtl::FileExists(Desktop("bin\\prog.exe.lnk")));
}

TEST_F(ProgramShortCutsTest, WithoutAnInstallationNoShortCutIsMade) {
  installDirs_.Clear();
  main_.ProgramsProgramGroup = "Tarvik programok";
  Add("prog.exe", "prog.exe;SC_DESKTOP;SC_PROGRAMS;NAME=Program");
  EXPECT_FALSE(Make());
  EXPECT_FALSE(rtl::FileExists(Desktop("Program.lnk")));
  // Not even the configured group's folder is created.
  EXPECT_FALSE(rtl::DirectoryExists(std::string(kPrograms) + "Tarvik programok"));
}

TEST_F(ProgramShortCutsTest, OpeningTriesTheNonEmptyGroupsUntilTheShellTakesOne) {
  for (const char* group : {"A", "B", "C"}) rtl::ForceDirectories(Desktop(group));
  groups_.Add("");
  groups_.Add("A\\");
  groups_.Add("B\\");
  groups_.Add("C\\");
  // Group A is refused and B is taken, so C is not tried. The empty group uses up no result.
  openResults_ = {win::SE_ERR_NOASSOC, win::kShellOpenSucceeded};
  OpenDesktopGroup(groups_);
  EXPECT_EQ(opened_, (std::vector<std::string>{Host(Desktop("A\\")), Host(Desktop("B\\"))}));
}

}  // namespace
}  // namespace vorax::setup
