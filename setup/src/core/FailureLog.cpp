#include "FailureLog.h"

#include "rtl/Cp1250.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace vorax::setup {

void AppendFailureBlock(rtl::TStrings& log, std::string_view stepText, const rtl::TStrings& sql,
                        std::string_view catalog, std::string_view message) {
  log.Add(rtl::FormatDateTime("yyyy.mm.dd hh:nn:ss", rtl::Now()) + std::string(stepText));
  log.Add(std::string(56, '-'));
  log.AddStrings(sql);
  log.Add("");
  log.Add(rtl::W("Adatbázis: ") + std::string(catalog));
  log.Add(rtl::W("Hibaüzenet: ") + std::string(message));
  log.Add("");
}

std::string FailureLogFile(std::string_view installDir, std::string_view appTitle) {
  return std::string(installDir) + "Setup_" + std::string(appTitle) + ".log";
}

void SaveFailureLog(const rtl::TStrings& log, const rtl::TStrings& installDirs, std::string_view appTitle) {
  if (log.Count() == 0 || installDirs.Count() == 0) return;
  log.SaveToFile(FailureLogFile(installDirs.Strings(0), appTitle));
}

}  // namespace vorax::setup
