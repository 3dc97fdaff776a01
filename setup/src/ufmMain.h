// TfmMain: the update program's one window. Its creation handler prepares everything the update
// run needs: the drives, "setup.ini", the installations of the application with their
// versions, and the login to the database server.
#pragma once

#include <memory>
#include <string>

#include "rtl/IniFile.h"
#include "rtl/Strings.h"
#include "vcl/Form.h"
#include "vcl/Label.h"
#include "vcl/ListView.h"
#include "vcl/ProgressBar.h"
#include "vcl/SpeedButton.h"

namespace vorax::setup {

class TfmMain : public vcl::TForm {
 public:
  explicit TfmMain(rtl::TComponent* AOwner) : TForm(AOwner) {}

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // OnCreate. A missing drive, a missing "setup.ini" or a failed login shows its error and
  // ends the program before the window is shown.
  void FormCreate(rtl::TObject* Sender);
  // The "&START" button: the whole update run, at most once per program start.
  void SpeedButton_StartClick(rtl::TObject* Sender);
  // Both close the window, which ends the program; Close replaces Cancel after a run.
  void SpeedButton_CancelClick(rtl::TObject* Sender);
  void SpeedButton_CloseClick(rtl::TObject* Sender);

  vcl::TListView* ListView_TelepitettProgramok = nullptr;
  vcl::TSpeedButton* SpeedButton_Start = nullptr;
  vcl::TLabel* Label1 = nullptr;
  vcl::TSpeedButton* SpeedButton_Cancel = nullptr;
  vcl::TProgressBar* ProgressBar = nullptr;
  vcl::TSpeedButton* SpeedButton_Close = nullptr;

  // What FormCreate prepares for the run; a list stays null until its step is reached.
  std::unique_ptr<rtl::TStringList> Drives;       // roots ("C:\") of the fixed and network drives
  std::unique_ptr<rtl::TStringList> InstallDirs;  // installation folders, each ending in "\"
  std::unique_ptr<rtl::TStringList> Databases;    // the databases to update
  std::unique_ptr<rtl::TStringList> VersionDirs;  // filled by the run
  std::unique_ptr<rtl::TIniFile> Ini;             // ExeDir + "setup.ini", read again by the run
  std::string AppTitle;
  std::string MainApp;
  std::string MainDB;
  std::string RootDir;
  std::string CurrentVersion;  // product version of the first installation, else "0.0.0.0"
  std::string ODBCAlias;
  std::string DesktopProgramGroup;
  std::string ProgramsProgramGroup;
  std::string SystemDir;  // ending in "\"

 protected:
  // Gives the buttons their glyphs once the resource is read.
  void Loaded() override;

 private:
  void CollectDrives();
  void ReadMainKeys();
  void FindInstallations();
  // Adds a row and the folder when folder + MainApp exists.
  void AddInstallation(const std::string& drive, const std::string& folder);
  // The configured password first, then the empty one; false when neither logs in.
  bool LogIn();
  // The catalogs of the login whose names begin with MainDB, compared in the letters a to z.
  void SelectDatabases();
};

// The main window, the first form created.
extern TfmMain* fmMain;

// The folder of the program's own file, ending in "\"; every package path starts here.
extern std::string ExeDir;

}  // namespace vorax::setup
