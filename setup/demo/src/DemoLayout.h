// Where everything of one demo lies: a root folder on the host holding the drives of the demo
// machine, the stand-in's data folder, the ODBC configuration, the settings of the Windows
// layer and of Setup, and the environment file that points a shell at all of them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorax::setup::demo {

// The application the demo package updates, as its "setup.ini" names it (UTF-8 here).
inline constexpr std::string_view kAppTitle = "Tarvik Raktár";
inline constexpr std::string_view kMainApp = "Raktar.exe";
inline constexpr std::string_view kMainDB = "Raktar";
inline constexpr std::string_view kRootDir = "Raktar";
inline constexpr std::string_view kDataSource = "LocalServer";
inline constexpr std::string_view kProgramGroup = "Tarvik";
inline constexpr std::string_view kLogin = "sa";

// The stand-in's databases: two that MainDB selects, one at an old version and one that has
// never had a version table, and one that it leaves alone.
inline constexpr std::string_view kVersionedDatabase = "Raktar_Pest";
inline constexpr std::string_view kUnversionedDatabase = "Raktar_Buda";
inline constexpr std::string_view kOtherDatabase = "Konyveles";

class DemoLayout {
 public:
  explicit DemoLayout(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path DriveC() const { return root_ / "drive-C"; }
  std::filesystem::path DriveD() const { return root_ / "drive-D"; }
  std::filesystem::path DataFolder() const { return root_ / "sqlserver"; }
  std::filesystem::path OdbcFolder() const { return root_ / "odbc"; }
  std::filesystem::path OdbcIni() const { return OdbcFolder() / "odbc.ini"; }
  std::filesystem::path WindowsSettings() const { return root_ / "windows.conf"; }
  std::filesystem::path RegistryFile() const { return root_ / "registry.reg"; }
  std::filesystem::path SetupSettings() const { return root_ / "setup.conf"; }
  std::filesystem::path EnvironmentFile() const { return root_ / "demo.env"; }
  std::filesystem::path SystemFolder() const { return DriveC() / "Windows" / "System32"; }

  // Windows-form folders of the demo machine (Windows-1250), each ending in "\".
  static std::string PackageDir();
  static std::string InstallDir();
  static std::string DesktopDir();
  static std::string ProgramsDir();
  static std::string SystemDir();
  // The failure log Setup writes into the installation folder.
  static std::string FailureLogFile();

  // The host path of a Windows-form path on drive C, its names taken exactly as written.
  std::filesystem::path Host(std::string_view windowsPath) const;
  // Setup's own file inside the package; the program takes its package from its own folder.
  std::filesystem::path SetupProgram() const;

  // The variables a process of the demo needs: ODBC configuration, Windows-layer settings,
  // Setup's settings file. Empty values are variables to remove, so that overrides of the
  // caller's environment cannot point the demo elsewhere.
  std::vector<std::pair<std::string, std::string>> Environment() const;
  // Puts Environment() into this process and installs the Windows-layer settings it names.
  void Apply() const;

 private:
  std::filesystem::path root_;
};

}  // namespace vorax::setup::demo
