/*
 * Checks how shell folders are looked up and how shortcuts are written, listed and searched, on a
 * temporary drive C. The fixture's folders_ member writes the registry file that names the shell
 * folders, so it has to be in place before a test asks for one. Tests of writing call
 * CreateShortCut and read the link back with win::LoadShellLink. Tests of reading put link files
 * on the desktop first and then go through TTarvikShortCutList. Paths are Windows paths
 * throughout; HostPath turns them into real ones where the standard library does the work.
 */
#include "uShortCut.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ShellFolders.h"
#include "rtl/Cp1250.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "win/ShellLink.h"

namespace vorax::setup {
namespace {

using testing::kDesktop;
using testing::kPrograms;
using testing::Lines;

std::string Desktop(const std::string& relative) { return kDesktop + relative; }

class ShortCutTest : public ::testing::Test {
 protected:
  std::vector<std::string> ShortCutFiles(std::string_view subFolder = "") {
    // The temporary list lives until the end of this expression, so Lines has copied the names
    // before it is destroyed.
    return Lines(*TTarvikShortCutList().GetShortCutFiles(sfDesktop, subFolder));
  }

  testing::ShellFolders folders_;
};

// The registry holds Desktop without a closing backslash and Start Menu with one; both have to
// come back with exactly one.
TEST_F(ShortCutTest, ShellFoldersComeFromTheRegistryEndingInABackslash) {
  struct Case {
    std::uint8_t type;
    const char* folder;
  } const cases[] = {
      {sfDesktop, "C:\\Users\\anna\\Asztal\\"},
      {sfStartMenu, "C:\\Users\\anna\\Start Menu\\"},
      {sfPrograms, "C:\\Users\\anna\\Start Menu\\Programs\\"},
      {sfStartup, "C:\\Users\\anna\\Start Menu\\Programs\\Startup\\"},
      {sfPersonal, ""},  // not a text value
      {7, ""},           // the key's default value, which does not exist
  };
  // The type is a std::uint8_t, which a stream would print as a character, hence the int.
  for (const auto& c : cases) EXPECT_EQ(GetShellFolder(c.type), c.folder) << int(c.type);
}

// Overwrites the fixture's registry file. The failure to read it shows as an empty folder, not as
// an exception.
TEST_F(ShortCutTest, AnUnreadableRegistryGivesNoShellFolder) {
  win::testing::TemporaryDrives::WriteFile(folders_.Drives().Current().registryFile,
                                           "Windows Registry Editor Version 5.00\n\nnot a registry line\n");
  for (std::uint8_t type : {sfDesktop, sfPrograms, std::uint8_t{7}}) EXPECT_EQ(GetShellFolder(type), "") << int(type);
}

TEST_F(ShortCutTest, CreateShortCutWritesALinkIntoANewSubFolder) {
  CreateShortCut(sfPrograms, "Group", "C:\\Prog\\Main.exe", "", "App");
  const auto link = win::LoadShellLink(std::string(kPrograms) + "Group\\App.lnk");
  ASSERT_TRUE(link);
  EXPECT_EQ(link->path, "C:\\Prog\\Main.exe");
  EXPECT_EQ(link->arguments, "");
  // No working directory is passed in: it is the folder of the target, with its closing backslash.
  EXPECT_EQ(link->workingDirectory, "C:\\Prog\\");
  EXPECT_EQ(link->showCommand, win::SW_SHOWNORMAL);

  CreateShortCut(sfDesktop, "", rtl::W("C:\\Bér\\Tarvik.exe"), "/q", rtl::W("Bér"));
  // Looks for the file on the host as well, since the accented name has to be right there and not
  // only when read back.
  EXPECT_TRUE(std::filesystem::exists(folders_.HostPath(Desktop(rtl::W("Bér.lnk")))));
  const auto onDesktop = win::LoadShellLink(Desktop(rtl::W("Bér.lnk")));
  ASSERT_TRUE(onDesktop);
  EXPECT_EQ(onDesktop->path, rtl::W("C:\\Bér\\Tarvik.exe"));
  EXPECT_EQ(onDesktop->arguments, "/q");
  EXPECT_EQ(onDesktop->workingDirectory, rtl::W("C:\\Bér\\"));
}

// The sub folder is given once with a closing backslash and once without; both calls must reach
// the same App.lnk, or the old target would survive.
TEST_F(ShortCutTest, CreateShortCutReplacesALinkOfTheSameName) {
  CreateShortCut(sfPrograms, "Group\\", "C:\\Old\\a.exe", "", "App");
  CreateShortCut(sfPrograms, "Group", "C:\\New\\a.exe", "", "App");
  const auto link = win::LoadShellLink(std::string(kPrograms) + "Group\\App.lnk");
  ASSERT_TRUE(link);
  EXPECT_EQ(link->path, "C:\\New\\a.exe");
}

TEST_F(ShortCutTest, CreateShortCutSkipsSilentlyWhatItCannotWrite) {
  // A plain file takes the name of the parent folder, so Blocked\Group cannot be created.
  folders_.Write(Desktop("Blocked"), "a file where the folder should be");
  EXPECT_NO_THROW(CreateShortCut(sfDesktop, "Blocked\\Group", "C:\\a.exe", "", "App"));
  EXPECT_FALSE(rtl::DirectoryExists(Desktop("Blocked\\Group")));

  // A link name with a folder part needs that folder, which is not made for it.
  EXPECT_NO_THROW(CreateShortCut(sfDesktop, "Group", "C:\\P\\bin\\prog.exe", "", "bin\\prog.exe"));
  // The sub folder is made before the link is saved, so it remains although the link could not be
  // written.
  EXPECT_TRUE(rtl::DirectoryExists(Desktop("Group")));
  EXPECT_FALSE(rtl::FileExists(Desktop("Group\\bin\\prog.exe.lnk")));
}

// Type 7 has no shell folder and the sub folder is empty too, so no path is left to create. This
// case raises, unlike the failures that are skipped.
TEST_F(ShortCutTest, CreateShortCutWithoutAnyFolderRaises) {
  EXPECT_THROW(CreateShortCut(7, "", "C:\\a.exe", "", "App"), rtl::EInOutError);
}

TEST_F(ShortCutTest, ShortCutFilesAreListedDepthFirstWhereTheirFolderIsMet) {
  // Names sort without case, and a folder's links come at the folder's own place: a.lnk, Tools,
  // z.lnk, and inside Tools b.lnk, Old, x.lnk.
  for (const char* name : {"a.lnk", "Tools\\b.lnk", "Tools\\Old\\c.LNK", "Tools\\x.lnk", "z.lnk", ".hidden.lnk"}) {
    folders_.WriteLink(Desktop(name), "C:\\Prog\\Main.exe");
  }
  folders_.Write(Desktop("d.txt"), "not a shortcut");
  // Its name is just "lnk" without a dot, so it does not count as a shortcut, while c.LNK does.
  folders_.Write(Desktop("Tools\\lnk"), "no extension");
  EXPECT_EQ(ShortCutFiles(),
            (std::vector<std::string>{Desktop(".hidden.lnk"), Desktop("a.lnk"), Desktop("Tools\\b.lnk"),
                                      Desktop("Tools\\Old\\c.LNK"), Desktop("Tools\\x.lnk"), Desktop("z.lnk")}));
  EXPECT_EQ(ShortCutFiles("Tools"),
            (std::vector<std::string>{Desktop("Tools\\b.lnk"), Desktop("Tools\\Old\\c.LNK"), Desktop("Tools\\x.lnk")}));
  EXPECT_TRUE(ShortCutFiles("Missing").empty());
}

// A folder is skipped only while the walk is already inside it. One reached by two separate ways
// is listed twice, as b.lnk and c.lnk are here.
TEST_F(ShortCutTest, FolderLinksAreFollowedButNeverBackIntoTheWalk) {
  for (const char* name : {"a.lnk", "Tools\\b.lnk", "Tools\\Old\\c.lnk"}) {
    folders_.WriteLink(Desktop(name), "C:\\Prog\\Main.exe");
  }
  namespace fs = std::filesystem;
  const fs::path desktop = folders_.HostPath(kDesktop);
  // Loop points at the folder where the walk starts, so it adds nothing to the list.
  fs::create_directory_symlink(desktop, desktop / "Loop");
  fs::create_directory_symlink(desktop / "Tools", desktop / "Tools" / "Old" / "Up");
  fs::create_directory_symlink(desktop / "Tools" / "Old", desktop / "Alias");
  // Alias\Up leads to Tools, which is not in the walk through Alias; Alias\Up\Old and
  // Tools\Old\Up lead back into it.
  EXPECT_EQ(ShortCutFiles(),
            (std::vector<std::string>{Desktop("a.lnk"), Desktop("Alias\\c.lnk"), Desktop("Alias\\Up\\b.lnk"),
                                      Desktop("Tools\\b.lnk"), Desktop("Tools\\Old\\c.lnk")}));
}

TEST_F(ShortCutTest, ItemsCarryWhatTheLinkHolds) {
  win::ShellLinkData data{"C:\\Prog\\Main.exe", "-x 1", "C:\\Work\\", win::SW_SHOWMAXIMIZED};
  // Makes the folders first, because SaveShellLink needs them to exist; the call after it
  // overwrites the empty file.
  folders_.Write(Desktop("Tools\\Old\\Main program.lnk"));
  ASSERT_TRUE(win::SaveShellLink(data, Desktop("Tools\\Old\\Main program.lnk")));
  folders_.WriteLink(Desktop("A top.lnk"), "C:\\Prog\\Main.exe");

  TTarvikShortCutList list;
  list.LoadFolder(sfDesktop, "");
  ASSERT_EQ(list.Count(), 2);
  const TTarvikShortCutItem& deep = *list.Items(1);  // after "A top.lnk"
  EXPECT_EQ(deep.FileName, Desktop("Tools\\Old\\Main program.lnk"));
  EXPECT_EQ(deep.LinkName, "Main program");
  EXPECT_EQ(deep.Path, "C:\\Prog\\Main.exe");
  EXPECT_EQ(deep.Arguments, "-x 1");
  EXPECT_EQ(deep.WorkingDirectory, "C:\\Work\\");
  EXPECT_EQ(deep.FolderType, sfDesktop);
  // The part of FileName between the shell folder and the link's own name; a link lying directly
  // on the desktop has none.
  EXPECT_EQ(deep.GetSubFolder(), "Tools\\Old\\");
  EXPECT_EQ(list.Items(0)->GetSubFolder(), "");
  // An index outside 0 to Count() - 1 gives null instead of raising.
  EXPECT_EQ(list.Items(2), nullptr);
  EXPECT_EQ(list.Items(-1), nullptr);

  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Items(0), nullptr);
}

TEST_F(ShortCutTest, FindShortCutsMatchesTheTargetFileNameWithoutCase) {
  folders_.WriteLink(Desktop("main.lnk"), "C:\\Prog\\Main.exe");
  folders_.WriteLink(Desktop("Tools\\other.lnk"), "C:\\Prog\\Other.exe");
  // A target without a backslash: its file name starts after the colon, so this link is found as
  // well.
  folders_.WriteLink(Desktop("Tools\\main too.lnk"), "D:Main.exe");
  // Main.exe is only a folder here; the file name compared is Tool.exe.
  folders_.WriteLink(Desktop("Tools\\folder.lnk"), "C:\\Main.exe\\Tool.exe");
  struct Case {
    const char* target;
    std::vector<std::string> links;
  } const cases[] = {
      {"MAIN.EXE", {Desktop("main.lnk"), Desktop("Tools\\main too.lnk")}},
      {"main.exe", {Desktop("main.lnk"), Desktop("Tools\\main too.lnk")}},
      {"Main.exe", {Desktop("main.lnk"), Desktop("Tools\\main too.lnk")}},
      {"Main", {}},
      {"Prog\\Main.exe", {}},
  };
  TTarvikShortCutList list;
  for (const auto& c : cases) {
    // Each search replaces the result of the one before, so a single list serves for the whole
    // table.
    list.FindShortCuts(sfDesktop, "", c.target);
    std::vector<std::string> found;
    for (int i = 0; i < list.Count(); ++i) found.push_back(list.Items(i)->FileName);
    EXPECT_EQ(found, c.links) << c.target;
  }
  list.FindShortCuts(sfDesktop, "Tools", "main.exe");
  ASSERT_EQ(list.Count(), 1);
  // The search starts in Tools, but the sub folder is still counted from the desktop.
  EXPECT_EQ(list.Items(0)->GetSubFolder(), "Tools\\");
}

TEST_F(ShortCutTest, ABrokenLinkFileHasEmptyTextsAndIsFoundOnlyByAnEmptyName) {
  folders_.Write(Desktop("broken.lnk"), "not a shell link");
  // Even FileName stays empty, although the path was passed in.
  const TTarvikShortCutItem item(Desktop("broken.lnk"));
  for (const std::string* text :
       {&item.FileName, &item.LinkName, &item.Path, &item.Arguments, &item.WorkingDirectory}) {
    EXPECT_EQ(*text, "");
  }
  TTarvikShortCutList list;
  // The search compares the name of the target, not that of the link file, so this finds nothing.
  list.FindShortCuts(sfDesktop, "", "broken.lnk");
  EXPECT_EQ(list.Count(), 0);
  // The broken link's target is empty and so equals the empty name searched for.
  list.FindShortCuts(sfDesktop, "", "");
  EXPECT_EQ(list.Count(), 1);
}

}  // namespace
}  // namespace vorax::setup
