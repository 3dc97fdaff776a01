/*
 * Creates a private folder for a test and swaps the installed Windows settings for ones that point
 * into it. Changes go into the object's own settings_ first and are then installed as a new copy.
 * The destructor reinstates the settings found at construction, so objects that overlap must be
 * destroyed in reverse order of creation.
 */
#include "win/testing/TemporaryDrives.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace win::testing {

namespace fs = std::filesystem;

namespace {

std::string MakeRoot() {
  const char* workdir = std::getenv("VORAX_TEST_WORKDIR");
  // An empty variable counts as unset.
  fs::path base = workdir != nullptr && *workdir != '\0' ? fs::path(workdir) : fs::temp_directory_path();
  fs::create_directories(base);
  std::string pattern = (base / "drives-XXXXXX").string();
  // mkdtemp replaces the six X characters inside the string itself, so pattern holds the real name
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a folder under " + base.string());
  return fs::canonical(pattern).string();
}

}  // namespace

TemporaryDrives::TemporaryDrives() : root_(MakeRoot()) {
  fs::create_directories(fs::path(root_) / "system");
  settings_.systemFolder = root_ + "/system";
  settings_.registryFile = root_ + "/registry.reg";
  // Calls InstallSettings directly because its result, the settings in force until now, is needed
  // for the destructor.
  previous_ = InstallSettings(std::make_shared<const Settings>(settings_));
}

TemporaryDrives::~TemporaryDrives() {
  // Put back first, so the installed settings do not point into a folder being deleted. Errors in
  // the removal are ignored, as a destructor must not throw.
  InstallSettings(previous_);
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

std::string TemporaryDrives::AddDrive(char letter, DriveType type) {
  const std::string folder = root_ + "/drive-" + letter;
  fs::create_directories(folder);
  MapDrive(letter, type, folder);
  return folder;
}

void TemporaryDrives::MapDrive(char letter, DriveType type, const std::string& hostRoot) {
  settings_.drives.Add(letter, type, hostRoot);
  Install();
}

void TemporaryDrives::SetSystemFolder(const std::string& hostFolder) {
  settings_.systemFolder = hostFolder;
  Install();
}

void TemporaryDrives::SetRegistryFile(const std::string& hostFile) {
  settings_.registryFile = hostFile;
  Install();
}

// Installs a copy, so later changes to settings_ take effect only through another call. previous_
// stays as the constructor set it.
void TemporaryDrives::Install() { InstallSettings(std::make_shared<const Settings>(settings_)); }

std::string TemporaryDrives::WriteFile(const std::string& hostPath, std::string_view content) {
  const fs::path path(hostPath);
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!file) throw std::runtime_error("cannot write " + hostPath);
  return hostPath;
}

}  // namespace win::testing
