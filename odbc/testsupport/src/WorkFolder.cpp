/*
 * Gives each test process a scratch folder of its own and points the ODBC driver manager at
 * configuration files written there. The folder is named after the process id, created on the
 * first call of ProcessFolder and removed when the process exits normally.
 */
#include "odbc/testing/WorkFolder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

namespace odbc::testing {

std::filesystem::path WorkFolder() {
  const char* folder = std::getenv("VORAX_TEST_WORKDIR");
  return folder && *folder ? std::filesystem::path(folder) : std::filesystem::current_path();
}

std::filesystem::path ProcessFolder() {
  struct Folder {
    std::filesystem::path path = WorkFolder() / ("run-" + std::to_string(getpid()));
    Folder() {
      // Process ids are reused, so a folder left by a process that crashed may still be here.
      std::filesystem::remove_all(path);
      std::filesystem::create_directories(path);
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  return folder.path;
}

void WriteTextFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void InstallOdbcConfiguration(const OdbcConfiguration& configuration) {
  const auto folder = ProcessFolder();
  WriteTextFile(folder / "odbcinst.ini", configuration.odbcinstIni);
  WriteTextFile(folder / "odbc.ini", configuration.odbcIni);
  // ODBCSYSINI names the folder that holds odbcinst.ini, while ODBCINI names the file itself.
  setenv("ODBCSYSINI", folder.c_str(), 1);
  setenv("ODBCINI", (folder / "odbc.ini").c_str(), 1);
}

}  // namespace odbc::testing
