/*
 * Prepares an update when the main window is created, and hands it to TUpdateRun when the start
 * button is clicked. FormCreate works in a fixed order: the drives, then "setup.ini", then the
 * search for installations, which needs both, then the login under the configured alias, and last
 * the choice of databases, which needs the open connection. The results stay in the form's public
 * members, and the run gets the form itself. A failed step shows its message and skips the rest.
 */
#include "ufmMain.h"

#include <array>
#include <cstring>

#include "AdminPassword.h"
#include "ButtonGlyphs.h"
#include "SetupIni.h"
#include "TarvikUtil.h"
#include "UpdatePackage.h"
#include "UpdateRun.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Cp1250.h"
#include "rtl/FileNames.h"
#include "rtl/Files.h"
#include "udmMain.h"
#include "vcl/Application.h"
#include "vcl/Dialogs.h"
#include "win/Drives.h"

namespace vorax::setup {

TfmMain* fmMain = nullptr;
std::string ExeDir;

namespace {

// Shows the error and ends the program once the creation is over; no window is shown.
void EndAtOnce(const char* utf8Message) {
  vcl::MessageDlg(rtl::W(utf8Message), vcl::mtError, {vcl::mbOK}, 0);
  // Terminate only asks the message loop to end and then returns, so FormCreate has to leave at
  // once after this call.
  vcl::Application->Terminate();
}

void SetLogin(TVORAXDatabase& database, const std::string& password) {
  // LogIn may call this twice; without clearing, the second attempt would carry two UID and two
  // PWD lines.
  database.Params()->Clear();
  database.Params()->Add("UID=sa");
  database.Params()->Add("PWD=" + password);
}

}  // namespace

const rtl::TClassInfo& TfmMain::StaticClass() {
  using T = TfmMain;
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, vcl::TForm>("TfmMain")
                                          .Field("ListView_TelepitettProgramok", &T::ListView_TelepitettProgramok)
                                          .Field("SpeedButton_Start", &T::SpeedButton_Start)
                                          .Field("Label1", &T::Label1)
                                          .Field("SpeedButton_Cancel", &T::SpeedButton_Cancel)
                                          .Field("ProgressBar", &T::ProgressBar)
                                          .Field("SpeedButton_Close", &T::SpeedButton_Close)
                                          .Method("FormCreate", &T::FormCreate)
                                          .Method("SpeedButton_StartClick", &T::SpeedButton_StartClick)
                                          .Method("SpeedButton_CancelClick", &T::SpeedButton_CancelClick)
                                          .Method("SpeedButton_CloseClick", &T::SpeedButton_CloseClick)
                                          .Build();
  return info;
}

const rtl::TClassInfo& TfmMain::ClassType() const { return StaticClass(); }

void TfmMain::Loaded() {
  TForm::Loaded();
  // The button pointers are null until the resource has been read, so the glyphs cannot be set in
  // the constructor.
  SpeedButton_Start->Glyph()->SetImage(StartGlyph());
  SpeedButton_Cancel->Glyph()->SetImage(CancelGlyph());
  SpeedButton_Close->Glyph()->SetImage(CloseGlyph());
}

void TfmMain::FormCreate(rtl::TObject*) {
  CollectDrives();
  if (Drives->Count() == 0) return EndAtOnce("Nincs olyan logikai meghajtó, ahol a frissítés elvégezhető lenne!");

  // Filled with zeros, so the text is terminated even when the call writes nothing.
  std::array<char, 255> system{};
  win::GetSystemDirectory(system.data(), system.size());
  SystemDir = rtl::IncludeTrailingBackslash(system.data());

  if (!rtl::FileExists(SetupIniFile(ExeDir))) return EndAtOnce("Nem található a \"setup.ini\" file!");
  Ini = std::make_unique<rtl::TIniFile>(SetupIniFile(ExeDir));
  ReadMainKeys();

  ListView_TelepitettProgramok->Clear();
  InstallDirs = std::make_unique<rtl::TStringList>();
  CurrentVersion.clear();
  FindInstallations();
  // No installation set a version, so the lowest one stands in for it.
  if (InstallDirs->Count() == 0) CurrentVersion = "0.0.0.0";

  // Databases must exist before SelectDatabases, which adds to it without a null check.
  Databases = std::make_unique<rtl::TStringList>();
  VersionDirs = std::make_unique<rtl::TStringList>();

  if (!LogIn()) return EndAtOnce("Nem sikerült kapcsolódni az adatbázishoz!");
  SelectDatabases();

  SetCaption(AppTitle + rtl::W(" frissítése"));
  vcl::Application->SetTitle(Caption());
}

// The run object lives only for this call and works on the form passed to it.
void TfmMain::SpeedButton_StartClick(rtl::TObject*) { TUpdateRun(*this).Execute(); }

void TfmMain::SpeedButton_CancelClick(rtl::TObject*) { Close(); }

void TfmMain::SpeedButton_CloseClick(rtl::TObject*) { Close(); }

void TfmMain::CollectDrives() {
  Drives = std::make_unique<rtl::TStringList>();
  // The roots come as zero-terminated texts one after the other, an empty one last.
  std::array<char, 256> roots{};
  win::GetLogicalDriveStrings(roots.size(), roots.data());
  // Each step skips one root and its zero: in "C:\", "D:\" the second starts at 3 + 1 = 4. An
  // empty text ends the loop, and so does the end of the buffer.
  for (std::size_t at = 0; at < roots.size() && roots[at] != '\0';) {
    const std::string root(roots.data() + at, strnlen(roots.data() + at, roots.size() - at));
    const win::DriveType type = win::GetDriveType(root);
    if (type == win::DriveType::Fixed || type == win::DriveType::Remote) Drives->Add(root);
    at += root.size() + 1;
  }
}

void TfmMain::ReadMainKeys() {
  const TMainSection main = ReadMainSection(*Ini);
  AppTitle = main.AppTitle;
  MainApp = main.MainApp;
  MainDB = main.MainDB;
  RootDir = main.RootDir;
  ODBCAlias = main.ODBCAlias;
  DesktopProgramGroup = main.DesktopProgramGroup;
  ProgramsProgramGroup = main.ProgramsProgramGroup;
}

void TfmMain::FindInstallations() {
  // Without a program name the path to look for would be just the folder.
  if (MainApp.empty()) return;
  for (int i = 0; i < Drives->Count(); ++i) {
    const std::string drive = Drives->Strings(i);
    // The order matters: the first hit over all drives sets CurrentVersion, and on each drive
    // "Program Files" is looked at before the folder in the root.
    AddInstallation(drive, drive + "Program Files\\Tarvik\\" + RootDir + "\\");
    AddInstallation(drive, drive + RootDir + "\\");
  }
}

void TfmMain::AddInstallation(const std::string& drive, const std::string& folder) {
  const std::string program = folder + MainApp;
  if (!rtl::FileExists(program)) return;
  TVersionInfo version;
  GetVersionInfo(program, version);
  // Must be tested before the row is added, since an empty list is what marks the first
  // installation.
  if (ListView_TelepitettProgramok->Items()->Count() == 0) CurrentVersion = version.ProductVersion;
  vcl::TListItem* row = ListView_TelepitettProgramok->Items()->Add();
  // Shows the drive without its backslash: "C:\" becomes "C:".
  row->SetCaption(drive.substr(0, 2));
  row->SubItems()->Add(version.ProductVersion);
  // Row and folder are added together, so row n of the list view belongs to InstallDirs entry n.
  InstallDirs->Add(folder);
}

bool TfmMain::LogIn() {
  TVORAXDatabase& database = *dmMain->dbMain;
  database.SetAliasName(ODBCAlias);
  SetLogin(database, ConfiguredAdminPassword());
  try {
    database.Open();
  } catch (...) {
    // A refused login is expected here; the connection has written it to its error log.
  }
  // The connection's own state decides here, since the exception was swallowed.
  if (database.GetConnected()) return true;
  // Replaces the login lines before the second attempt. Whichever lines are in place afterwards
  // are also the ones TdmBULK takes for its own connection.
  SetLogin(database, "");
  try {
    database.Open();
  } catch (...) {
    return false;
  }
  return true;
}

void TfmMain::SelectDatabases() {
  rtl::TStringList catalogs;
  dmMain->dbMain->GetCatalogs(&catalogs);
  // An empty prefix selects nothing.
  if (MainDB.empty()) return;
  const std::string prefix = rtl::UpperCase(MainDB);
  for (int i = 0; i < catalogs.Count(); ++i) {
    // A prefix match can take several catalogs: "Ber" selects "BER2" and "Bernat" alike. The name
    // is stored as the server spells it, not in capitals.
    if (rtl::UpperCase(catalogs.Strings(i)).starts_with(prefix)) Databases->Add(catalogs.Strings(i));
  }
}

}  // namespace vorax::setup
