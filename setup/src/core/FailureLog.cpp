#include "FailureLog.h"

#include "rtl/Strings.h"

namespace vorax::setup {

std::string FailureLogFile(std::string_view installDir, std::string_view appTitle) {
  return std::string(installDir) + "Setup_" + std::string(appTitle) + ".log";
}

void SaveFailureLog(const rtl::TStrings& log, const rtl::TStrings& installDirs, std::string_view appTitle) {
  if (log.Count() == 0 || installDirs.Count() == 0) return;
  log.SaveToFile(FailureLogFile(installDirs.Strings(0), appTitle));
}

}  // namespace vorax::setup
