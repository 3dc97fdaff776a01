/*
 * Copies each program file of the package into every install folder, or into the system folder
 * when marked SYSTEM, and calls back after each copy.
 */
#include "ProgramFiles.h"

#include "UpdatePackage.h"
#include "rtl/FileNames.h"
#include "rtl/Files.h"

namespace vorax::setup {

void CopyProgramFiles(const TFileItems& items, const rtl::TStrings& installDirs, std::string_view exeDir,
                      std::string_view systemDir, const std::function<void()>& afterEachCopy) {
  if (installDirs.Count() > 0 && !rtl::DirectoryExists(installDirs.Strings(0))) {
    rtl::ForceDirectories(installDirs.Strings(0));
  }
  for (const auto& item : items) {
    const bool toSystem = item->HasOption("SYSTEM");
    // A SYSTEM item is copied once per install folder too, so the callbacks match the progress
    // total: 2 items and 3 folders give 6.
    for (int i = 0; i < installDirs.Count(); ++i) {
      const std::string target = (toSystem ? std::string(systemDir) : installDirs.Strings(i)) + item->Dest;
      if (!toSystem) {
        const std::string folder = rtl::ExtractFilePath(target);
        if (!rtl::DirectoryExists(folder)) rtl::ForceDirectories(folder);
      }
      const int attributes = rtl::FileGetAttr(target);
      // -1 has every bit set and would pass the read-only test, so it is ruled out first.
      if (attributes != -1 && (attributes & rtl::faReadOnly) != 0) {
        rtl::FileSetAttr(target, attributes & ~rtl::faReadOnly);
      }
      rtl::CopyFile(ProgramFile(exeDir, item->Source), target, false);
      afterEachCopy();
    }
  }
}

}  // namespace vorax::setup
