// The second half of the update run: the program files of [FILES], the desktop and
// program-menu shortcuts read back from their link files, the shell window of the desktop
// group, and the window after the run.
#include <gtest/gtest.h>

#include "UpdateRunFixture.h"
#include "rtl/PathResolver.h"
#include "win/ShellLink.h"

namespace vorax::setup::testing {
namespace {

std::string HostFile(const std::string& windowsPath) { return ReadFileBytes(windowsPath); }

std::string LinkTarget(const std::string& utf8LinkFile) {
  const auto link = win::LoadShellLink(rtl::W(utf8LinkFile));
  return link ? link->path : "<no link>";
}

TEST_F(UpdateRunTest, CopiesTheProgramFilesMakesTheirShortcutsAndEnds) {
  WritePackage(
      "[FILES]\r\n"
      "Raktar.exe=Raktar.exe;SC_DESKTOP;SC_PROGRAMS;NAME=Raktár\r\n"
      "Nyomtat.dll=bin\\Nyomtat.dll\r\n"
      "rendszer.dll=rendszer.dll;SYSTEM\r\n"
      "ures.dll=\r\n");
  WritePackageFile("Files\\Raktar.exe", "új program");
  WritePackageFile("Files\\Nyomtat.dll", "nyomtató");
  WritePackageFile("Files\\rendszer.dll", "rendszer");

  Run();

  EXPECT_EQ(HostFile(std::string(kInstallDir) + "Raktar.exe"), rtl::W("új program"));
  EXPECT_EQ(HostFile(std::string(kInstallDir) + "bin\\Nyomtat.dll"), rtl::W("nyomtató"));
  EXPECT_EQ(HostFile(fmMain->SystemDir + "rendszer.dll"), rtl::W("rendszer"));
  EXPECT_EQ(HostFile(std::string(kInstallDir) + "rendszer.dll"), "<missing>");

  // No shortcut to the main program on the desktop yet: the new one goes into Desktop_ProgramGroup.
  const std::string target = std::string(kInstallDir) + "Raktar.exe";
  EXPECT_EQ(LinkTarget(std::string(kDesktop) + "Tarvik\\Raktár.lnk"), target);
  EXPECT_EQ(LinkTarget(std::string(kPrograms) + "Tarvik\\Raktár.lnk"), target);
  EXPECT_EQ(opened_, (std::vector<std::string>{rtl::CurrentPathResolver().ToHost(std::string(kDesktop) + "Tarvik")}));

  // No database is selected: the bar counts the three copies alone.
  EXPECT_EQ(fmMain->ProgressBar->Max(), 3);
  EXPECT_EQ(fmMain->ProgressBar->Position(), 3);
  EXPECT_TRUE(fmMain->ProgressBar->Visible());
  EXPECT_FALSE(fmMain->SpeedButton_Start->Enabled());
  EXPECT_FALSE(fmMain->SpeedButton_Cancel->Visible());
  EXPECT_TRUE(fmMain->SpeedButton_Close->Visible());
  ASSERT_EQ(dialogs_.Dialogs().size(), 1u);
  EXPECT_EQ(dialogs_.Dialogs()[0].text.toStdString(), "A frissítés befejeződött!");
  EXPECT_EQ(dialogs_.Dialogs()[0].icon, QMessageBox::Information);
  EXPECT_EQ(FailureLog(), "<missing>");
}

TEST_F(UpdateRunTest, AnExistingShortcutToTheMainProgramChoosesTheDesktopGroup) {
  WritePackage("[FILES]\r\nRaktar.exe=Raktar.exe;SC_DESKTOP\r\n");
  WritePackageFile("Files\\Raktar.exe", "új program");
  const std::string existing = rtl::W(std::string(kDesktop) + "Saját\\Raktár régi.lnk");
  package_.Write(existing);
  win::ShellLinkData link;
  link.path = "D:\\Raktar\\RAKTAR.EXE";
  ASSERT_TRUE(win::SaveShellLink(link, existing));

  Run();

  // Its group holds a shortcut to Raktar.exe already: nothing new, no folder window.
  EXPECT_EQ(LinkTarget(std::string(kDesktop) + "Saját\\Raktar.exe.lnk"), "<no link>");
  EXPECT_EQ(LinkTarget(std::string(kDesktop) + "Tarvik\\Raktar.exe.lnk"), "<no link>");
  EXPECT_TRUE(opened_.empty());
}

}  // namespace
}  // namespace vorax::setup::testing
