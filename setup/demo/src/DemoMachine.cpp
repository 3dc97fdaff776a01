/*
 * Builds the demo machine step by step in an empty root folder, with MakeDemo fixing the order of
 * the steps. Configuration files come first, then the layout is applied to this process, and only
 * then are the package, the installation and the database contents made. One generated password
 * links the settings file, the data source login and the filling of the databases. Errors leave as
 * exceptions, and what was written up to then stays on disk.
 */
#include "DemoMachine.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "DemoDatabases.h"
#include "DemoPackage.h"
#include "rtl/Cp1250.h"
#include "sqlserver/testing/TestDataSource.h"
#include "win/ShellLink.h"
#include "win/testing/PeFixture.h"
#include "win/testing/TemporaryDrives.h"

namespace vorax::setup::demo {
namespace {

namespace fs = std::filesystem;
using win::testing::TemporaryDrives;

void WriteWindowsSettings(const DemoLayout& layout) {
  fs::create_directories(layout.DriveD());
  fs::create_directories(layout.SystemFolder());
  std::string text = "# The drives and folders of the demo machine\n[drives]\n";
  text += "C = fixed, " + layout.DriveC().string() + "\n";
  text += "D = remote, " + layout.DriveD().string() + "\n";
  text += "[folders]\n";
  text += "system = " + layout.SystemFolder().string() + "\n";
  text += "registry = " + layout.RegistryFile().string() + "\n";
  TemporaryDrives::WriteFile(layout.WindowsSettings().string(), text);
}

// A registry text value: the UTF-8 form of a Windows-1250 path with "\" escaped.
std::string RegistryText(std::string_view windowsPath) {
  // The text C:\Users comes out as "C:\\Users", with the surrounding quotes included.
  std::string text = "\"";
  for (char c : rtl::Cp1250ToUtf8(windowsPath)) {
    if (c == '\\' || c == '"') text += '\\';
    text += c;
  }
  return text + "\"";
}

void WriteShellFolders(const DemoLayout& layout) {
  const std::string programs = DemoLayout::ProgramsDir();
  // Cuts the last folder off. The search starts at size - 2 to step over the closing backslash,
  // finds the one before "Programok", and the + 1 keeps it: "C:\Users\demo\Start menü\".
  const std::string startMenu = programs.substr(0, programs.rfind('\\', programs.size() - 2) + 1);
  std::string text =
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders]\n";
  const auto value = [&text](std::string_view name, std::string_view windowsPath) {
    text += "\"" + std::string(name) + "\"=" + RegistryText(windowsPath) + "\n";
  };
  value("Desktop", DemoLayout::DesktopDir());
  value("Start Menu", startMenu);
  value("Programs", programs);
  value("Startup", programs + rtl::W("Indítópult\\"));
  value("Personal", rtl::W("C:\\Users\\demo\\Dokumentumok\\"));
  TemporaryDrives::WriteFile(layout.RegistryFile().string(), text);
  fs::create_directories(layout.Host(DemoLayout::DesktopDir()));
  fs::create_directories(layout.Host(programs));
}

// The installed application, and the desktop shortcut its installer made in the group Tarvik.
void WriteInstallation(const DemoLayout& layout) {
  const auto version = win::testing::SameVersion(kInstalledVersion);
  const std::string mainProgram = DemoLayout::InstallDir() + rtl::W(kMainApp);
  win::testing::WritePeFile(layout.Host(mainProgram).string(), win::testing::PeFormat::Pe32, version);
  win::testing::WritePeFile(layout.Host(DemoLayout::InstallDir() + "Nyomtat.dll").string(),
                            win::testing::PeFormat::Pe32, version);
  const std::string group = DemoLayout::DesktopDir() + rtl::W(kProgramGroup) + "\\";
  // The group folder has to exist before the shortcut is saved into it.
  fs::create_directories(layout.Host(group));
  win::ShellLinkData link;
  link.path = mainProgram;
  link.workingDirectory = DemoLayout::InstallDir();
  if (!win::SaveShellLink(link, group + rtl::W(kAppTitle) + ".lnk")) {
    throw std::runtime_error("cannot write the desktop shortcut");
  }
}

// Setup's settings file holds the administrator password; only its owner may read it.
void WriteSetupSettings(const DemoLayout& layout, std::string_view password) {
  const fs::path file = layout.SetupSettings();
  { std::ofstream create(file, std::ios::trunc); }
  // The file is created empty and narrowed to its owner before the password goes in, so the secret
  // is not written while the default permissions still apply.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
  TemporaryDrives::WriteFile(
      file.string(),
      "# The administrator password of the demo's SQL Server stand-in\nsa_password = " + std::string(password) + "\n");
}

void WriteDataSource(const DemoLayout& layout, std::string_view password) {
  namespace stand_in = sqlserver::testing;
  stand_in::AddDriverEntry(layout.OdbcFolder().string());
  const std::string data = layout.DataFolder().string();
  stand_in::AppendDataSource(layout.OdbcIni().string(),
                             {std::string(kDataSource), data, "", {{std::string(kLogin), std::string(password), {}}}});
  // Only creates the databases; MakeDemo fills them later, once the environment is applied.
  for (std::string_view database :
       {std::string_view("master"), kVersionedDatabase, kUnversionedDatabase, kOtherDatabase}) {
    stand_in::CreateDatabase(data, std::string(database));
  }
}

// A shell word in single quotes.
std::string ShellQuoted(std::string_view text) {
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the word, adds an escaped quote
  // and opens it again: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

void WriteEnvironmentFile(const DemoLayout& layout) {
  std::string text = "# Source this file to run Setup on the demo machine in " + layout.Root().string() + "\n";
  for (const auto& [name, value] : layout.Environment()) {
    // An empty value turns into an unset line, the same meaning Apply gives it, so a shell that
    // sources the file and this process end up with the same variables.
    text += value.empty() ? "unset " + name + "\n" : "export " + name + "=" + ShellQuoted(value) + "\n";
  }
  text += "export VORAX_DEMO_SETUP=" + ShellQuoted(layout.SetupProgram().string()) + "\n";
  TemporaryDrives::WriteFile(layout.EnvironmentFile().string(), text);
}

void CopySetupProgram(const DemoLayout& layout, const fs::path& program) {
  // Without copy options an existing target is an error. The package folder must be there already,
  // which is why MakeDemo calls this after WritePackage.
  fs::copy_file(program, layout.SetupProgram());
  // The mode is set outright rather than taken from the source file: full access for the owner,
  // read and execute for the group, nothing for others.
  fs::permissions(layout.SetupProgram(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
                  fs::perm_options::replace);
}

}  // namespace

void MakeDemo(const DemoLayout& layout, const fs::path& setupProgram) {
  // A missing root and an existing empty folder both pass; anything else is refused before a
  // single file is touched.
  if (fs::exists(layout.Root()) && !fs::is_empty(layout.Root())) {
    throw std::runtime_error(layout.Root().string() + " is not empty");
  }
  fs::create_directories(layout.Root());
  // Closes the root to other users before anything is written below it.
  fs::permissions(layout.Root(), fs::perms::owner_all, fs::perm_options::replace);
  WriteWindowsSettings(layout);
  WriteShellFolders(layout);
  // The same password must reach all three users of it: the settings file, the login of the data
  // source and FillDatabases.
  const std::string password = sqlserver::testing::NewLoginPassword();
  WriteSetupSettings(layout, password);
  WriteDataSource(layout, password);
  // Needs the Windows settings file written above, because it loads it. It also has to come before
  // FillDatabases, which receives the password but no layout and so depends on the process
  // environment to find the data source.
  layout.Apply();
  WritePackage(layout);
  WriteInstallation(layout);
  FillDatabases(password);
  WriteEnvironmentFile(layout);
  if (!setupProgram.empty()) CopySetupProgram(layout, setupProgram);
}

}  // namespace vorax::setup::demo
