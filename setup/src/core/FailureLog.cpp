#include "FailureLog.h"

#include "rtl/Cp1250.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace vorax::setup {

namespace {

// The text with each of its line breaks (CR LF, a CR alone, an LF alone) written as CR LF, so
// that every line of the saved log ends with CR LF.
std::string WithCrLfLineBreaks(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      result += c;
      continue;
    }
    result += "\r\n";
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return result;
}

}  // namespace

void AppendFailureBlock(rtl::TStrings& log, std::string_view stepText, const rtl::TStrings& sql,
                        std::string_view catalog, std::string_view message) {
  log.Add(rtl::FormatDateTime("yyyy.mm.dd hh:nn:ss", rtl::Now()) + std::string(stepText));
  log.Add(std::string(56, '-'));
  log.AddStrings(sql);
  log.Add("");
  log.Add(rtl::W("Adatbázis: ") + std::string(catalog));
  log.Add(rtl::W("Hibaüzenet: ") + WithCrLfLineBreaks(message));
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
