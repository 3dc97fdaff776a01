// The main window's creation handler: the start-up errors that end the program, the
// installations found on the drives with their product versions, the list, the caption and the
// login's data source.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <ostream>
#include <utility>

#include "SetupProgramFixture.h"
#include "win/testing/PeFixture.h"

namespace vorax::setup::testing {
namespace {

using win::DriveType;
using win::testing::PeFormat;

// MainApp and RootDir decide what is searched for: Ugyfel\Ugyfel.exe in the root of a drive and
// under Program Files\Tarvik.
const char* const kCustomerIni =
    "[MAIN]\r\n"
    "AppTitle=Ügyfélkezelő\r\n"
    "MainApp=Ugyfel.exe\r\n"
    "MainDB=Ugyfel\r\n"
    "RootDir=Ugyfel\r\n";

// The rows of the installation list: drive caption and version.
std::vector<std::pair<std::string, std::string>> Rows(const vcl::TListView& list) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (int i = 0; i < list.Items()->Count(); ++i) {
    const vcl::TListItem& item = *list.Items()->Item(i);
    EXPECT_EQ(item.SubItems()->Count(), 1);
    rows.emplace_back(item.Caption(), item.SubItems()->Strings(0));
  }
  return rows;
}

// The file version comes first and the product version second; swapping them would make the list
// tests compare the wrong one.
win::FixedVersionInfo Version(win::VersionNumber file, win::VersionNumber product) { return {file, product}; }

// One start that must fail: the state of the package and drives, and the exact text of the single
// dialog expected.
struct FatalCase {
  const char* name;
  const char* setupIni;  // null: no "setup.ini"
  bool withoutUsableDrive;
  const char* message;
  // GoogleTest finds this friend by argument-dependent lookup and prints the case's name instead
  // of the bytes of the struct.
  friend void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.name; }
};

class FatalStartTest : public SetupProgramTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(FatalStartTest, ShowsTheErrorAndEndsBeforeTheWindowIsShown) {
  const FatalCase& c = GetParam();
  if (c.setupIni != nullptr) WriteSetupIni(c.setupIni);
  if (c.withoutUsableDrive) {
    // The package stays where it is, but on a drive of a kind that is never searched.
    package_.Drives().MapDrive('C', DriveType::Removable, package_.Drives().Current().drives.Find('C')->hostRoot);
    // Optical drives are not searched either, so a second drive does not help.
    package_.Drives().AddDrive('D', DriveType::Optical);
  }

  CreateProgram();
  ASSERT_NE(fmMain, nullptr);
  // The start stops at its first error, so there is exactly one dialog even where later steps
  // would fail as well.
  ASSERT_EQ(dialogs_.Dialogs().size(), 1u);
  EXPECT_EQ(dialogs_.Dialogs()[0].text.toStdString(), c.message);
  EXPECT_EQ(dialogs_.Dialogs()[0].title.toStdString(), "Hiba");
  EXPECT_EQ(dialogs_.Dialogs()[0].icon, QMessageBox::Critical);
  EXPECT_EQ(dialogs_.Dialogs()[0].buttons, 1);
  // The creation handler itself has ended the program, before Run is called.
  EXPECT_TRUE(application_.Terminated());

  application_.Run();  // returns at once
  EXPECT_FALSE(fmMain->Widget()->isVisible());
  // Still the caption the form was created with: the handler left before it set the one made from
  // AppTitle.
  EXPECT_EQ(fmMain->Caption(), "fmMain");
  EXPECT_FALSE(dmMain->dbMain->GetConnected());
}

// The first case has a valid setup.ini, so that only the drives can be at fault; the last names a
// data source whose login fails. The lambda names the tests after their cases instead of by index.
INSTANTIATE_TEST_SUITE_P(
    , FatalStartTest,
    ::testing::Values(FatalCase{"NoFixedOrNetworkDrive", kCustomerIni, true,
                                "Nincs olyan logikai meghajtó, ahol a frissítés elvégezhető lenne!"},
                      FatalCase{"NoSetupIni", nullptr, false, "Nem található a \"setup.ini\" file!"},
                      FatalCase{"NeitherLoginSucceeds", "[MAIN]\r\nAppTitle=Ügyfélkezelő\r\nODBCAlias=Zart\r\n", false,
                                "Nem sikerült kapcsolódni az adatbázishoz!"}),
    [](const auto& test) { return std::string(test.param.name); });

using FormCreateTest = SetupProgramTest;

TEST_F(FormCreateTest, FindsTheInstallationsOnFixedAndNetworkDrivesWithTheirProductVersions) {
  // AddDrive returns the host folder that serves as the drive's root, so files can be written
  // there by host path.
  const std::string d = package_.Drives().AddDrive('D', DriveType::Remote);
  const std::string e = package_.Drives().AddDrive('E', DriveType::Removable);
  const std::string f = package_.Drives().AddDrive('F', DriveType::Fixed);
  const std::string g = package_.Drives().AddDrive('G', DriveType::RamDisk);
  WriteSetupIni(kCustomerIni);
  // The file version differs from the product version: the list shows the product version.
  WritePeFile(package_.HostPath("C:\\Program Files\\Tarvik\\Ugyfel\\Ugyfel.exe"), PeFormat::Pe32,
              Version({9, 9, 9, 9}, {2, 1, 0, 5}));
  // A second installation on the same drive gets a row of its own, so "C:" appears twice in the
  // list.
  WritePeFile(package_.HostPath("C:\\Ugyfel\\Ugyfel.exe"), PeFormat::Pe32, Version({2, 0, 0, 0}, {2, 0, 0, 0}));
  // Windows names match without case.
  WritePeFile(d + "/ugyfel/UGYFEL.EXE", PeFormat::Pe32Plus, Version({1, 9, 0, 12}, {1, 9, 0, 12}));
  // A fitting program with a higher version on a removable drive; it must neither be listed nor
  // affect CurrentVersion.
  WritePeFile(e + "/Ugyfel/Ugyfel.exe", PeFormat::Pe32, Version({3, 0, 0, 0}, {3, 0, 0, 0}));
  // A program without version information is still an installation and is shown as 0.0.0.0.
  WritePeFile(f + "/Ugyfel/Ugyfel.exe", PeFormat::Pe32, std::nullopt);
  WritePeFile(g + "/Program Files/Tarvik/Ugyfel/Ugyfel.exe", PeFormat::Pe32, Version({3, 0, 0, 0}, {3, 0, 0, 0}));
  // Not the main program: another name in an installation folder.
  WritePeFile(f + "/Program Files/Tarvik/Ugyfel/Masik.exe", PeFormat::Pe32, Version({4, 0, 0, 0}, {4, 0, 0, 0}));

  CreateProgram();

  EXPECT_TRUE(dialogs_.Dialogs().empty());
  EXPECT_FALSE(application_.Terminated());
  // Only the kind of drive counts here: E and G are left out although both hold a fitting program.
  EXPECT_EQ(Lines(*fmMain->Drives), (std::vector<std::string>{"C:\\", "D:\\", "F:\\"}));
  EXPECT_EQ(Rows(*fmMain->ListView_TelepitettProgramok),
            (std::vector<std::pair<std::string, std::string>>{
                {"C:", "2.1.0.5"}, {"C:", "2.0.0.0"}, {"D:", "1.9.0.12"}, {"F:", "0.0.0.0"}}));
  EXPECT_EQ(Lines(*fmMain->InstallDirs), (std::vector<std::string>{"C:\\Program Files\\Tarvik\\Ugyfel\\",
                                                                   "C:\\Ugyfel\\", "D:\\Ugyfel\\", "F:\\Ugyfel\\"}));
  EXPECT_EQ(fmMain->CurrentVersion, "2.1.0.5");
}

// One search on drive C. The programs are written in the order given, which also decides their
// versions, while installDirs is in the order they must be found.
struct SearchCase {
  const char* name;
  const char* mainApp;
  const char* rootDir;
  std::vector<const char*> programs;  // files written on drive C
  std::vector<std::string> installDirs;
  const char* currentVersion;
  friend void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }
};

class InstallationSearchTest : public SetupProgramTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(InstallationSearchTest, FindsTheCandidatesOfEachDrive) {
  const SearchCase& c = GetParam();
  WriteSetupIni(std::string("[MAIN]\r\nMainApp=") + c.mainApp + "\r\nRootDir=" + c.rootDir + "\r\n");
  std::uint16_t build = 1;
  for (const char* program : c.programs) {
    WritePeFile(package_.HostPath(program), PeFormat::Pe32, Version({1, 0, 0, build}, {1, 0, 0, build}));
    ++build;
  }

  CreateProgram();

  EXPECT_TRUE(dialogs_.Dialogs().empty());
  EXPECT_EQ(Lines(*fmMain->InstallDirs), c.installDirs);
  // Each installation folder has exactly one row in the list.
  EXPECT_EQ(fmMain->ListView_TelepitettProgramok->Items()->Count(), static_cast<int>(c.installDirs.size()));
  EXPECT_EQ(fmMain->CurrentVersion, c.currentVersion);
}

// In the first case a program does lie in the right folder, but without a MainApp there is no name
// to look for.
INSTANTIATE_TEST_SUITE_P(
    , InstallationSearchTest,
    ::testing::Values(
        SearchCase{"EmptyMainAppSearchesNothing", "", "Ugyfel", {"C:\\Ugyfel\\Ugyfel.exe"}, {}, "0.0.0.0"},
        SearchCase{"NothingInstalled", "Ugyfel.exe", "Ugyfel", {}, {}, "0.0.0.0"},
        // Both places on one drive: the folder under "Program Files" first, whatever was written first.
        SearchCase{"BothPlacesOfOneDrive",
                   "Ugyfel.exe",
                   "Ugyfel",
                   {"C:\\Ugyfel\\Ugyfel.exe", "C:\\Program Files\\Tarvik\\Ugyfel\\Ugyfel.exe"},
                   {"C:\\Program Files\\Tarvik\\Ugyfel\\", "C:\\Ugyfel\\"},
                   "1.0.0.2"},
        // The doubled backslash of an empty RootDir goes to the file system unchanged.
        SearchCase{"EmptyRootDir",
                   "Ugyfel.exe",
                   "",
                   {"C:\\Program Files\\Tarvik\\Ugyfel.exe", "C:\\Ugyfel.exe"},
                   {"C:\\Program Files\\Tarvik\\\\", "C:\\\\"},
                   "1.0.0.1"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FormCreateTest, ReadsTheMainSectionAndSetsTheCaptionAndTheApplicationTitle) {
  // The system folder is set without a closing backslash; SystemDir has to come back with one.
  package_.Drives().SetSystemFolder(package_.HostPath("C:\\Windows\\System32"));
  // [MAIN] is the only section of the text, so keys added at its end still belong to it.
  WriteSetupIni(std::string(kCustomerIni) +
                "Desktop_ProgramGroup=Tarvik\r\n"
                "Programs_ProgramGroup=Tarvik Programok\r\n");

  CreateProgram();

  EXPECT_TRUE(dialogs_.Dialogs().empty());
  EXPECT_EQ(fmMain->Caption(), rtl::W("Ügyfélkezelő frissítése"));
  // The form keeps its caption in the code page, but the Qt widget holds Unicode, which
  // toStdString gives as UTF-8; this literal is therefore compared without rtl::W.
  EXPECT_EQ(fmMain->Widget()->windowTitle().toStdString(), "Ügyfélkezelő frissítése");
  EXPECT_EQ(application_.Title(), rtl::W("Ügyfélkezelő frissítése"));
  EXPECT_EQ(fmMain->AppTitle, rtl::W("Ügyfélkezelő"));
  EXPECT_EQ(fmMain->MainApp, "Ugyfel.exe");
  EXPECT_EQ(fmMain->MainDB, "Ugyfel");
  EXPECT_EQ(fmMain->RootDir, "Ugyfel");
  EXPECT_EQ(fmMain->DesktopProgramGroup, "Tarvik");
  EXPECT_EQ(fmMain->ProgramsProgramGroup, "Tarvik Programok");
  EXPECT_EQ(fmMain->SystemDir, "C:\\Windows\\System32\\");
  // Stops the test at a null pointer, which the next line would dereference.
  ASSERT_NE(fmMain->Ini, nullptr);
  EXPECT_EQ(fmMain->Ini->FileName(), "C:\\Csomag\\setup.ini");
  ASSERT_NE(fmMain->Databases, nullptr);
  ASSERT_NE(fmMain->VersionDirs, nullptr);
  EXPECT_EQ(fmMain->VersionDirs->Count(), 0);
  // Without an ODBCAlias key the login goes to "LocalServer".
  EXPECT_EQ(fmMain->ODBCAlias, "LocalServer");
  EXPECT_EQ(dmMain->dbMain->AliasName(), "LocalServer");
  EXPECT_TRUE(dmMain->dbMain->GetConnected());
}

TEST_F(FormCreateTest, AFailureAfterTheChecksLeavesTheWindowAsFarAsItWasPrepared) {
  // A settings file that others may read is refused, which the class library shows.
  const std::string settings = package_.HostPath("C:\\Beallitas\\setup.conf");
  win::testing::TemporaryDrives::WriteFile(settings, "sa_password = Tit;ok}1\n");
  // The group's right to read is what makes the file refused; the owner's rights alone would be
  // accepted.
  std::filesystem::permissions(settings, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read);
  // The environment comes before the file, so the variable must be unset for the settings file to
  // be read at all.
  password_.Set(nullptr);
  settings_.Set(settings.c_str());
  WriteSetupIni(kCustomerIni);

  CreateProgram();

  ASSERT_EQ(dialogs_.Dialogs().size(), 1u);
  const std::string message = dialogs_.Dialogs()[0].text.toStdString();
  EXPECT_NE(message.find(settings), std::string::npos) << message;
  EXPECT_EQ(message.find("Tit;ok"), std::string::npos) << "the password is never shown";
  // Unlike the errors of FatalStartTest, this one does not end the program, although the login was
  // never made.
  EXPECT_FALSE(application_.Terminated()) << "the window opens";
  EXPECT_FALSE(dmMain->dbMain->GetConnected());
  // The caption is set after the login, so an exception on the way there leaves the old one.
  EXPECT_EQ(fmMain->Caption(), "fmMain");
}

}  // namespace
}  // namespace vorax::setup::testing
