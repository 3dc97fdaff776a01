#include "uVORAXDatabase/ErrorLog.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "TarvikUtil.h"
#include "rtl/Conversions.h"
#include "rtl/DateTime.h"
#include "rtl/FileNames.h"
#include "rtl/FileStream.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "win/Drives.h"

namespace vorax {
namespace {

constexpr std::int64_t kRotationSize = 30000;

std::string& FolderSetting() {
  static std::string folder;
  return folder;
}

std::string LogFileName(std::string_view suffix = "") {
  return ErrorLogFolder() + "vorax_hiba" + std::string(suffix) + ".ini";
}

void RotateWhenTooLarge() {
  std::int64_t size = 0;
  {
    rtl::TFileStream log(LogFileName(), rtl::fmOpenRead | rtl::fmShareDenyNone);
    size = log.Size();
  }
  if (size > kRotationSize) RotateErrorLog();
}

}  // namespace

std::string ErrorLogFolder() {
  const std::string& folder = FolderSetting();
  return folder.empty() ? rtl::ExtractFilePath(win::ModuleFileName()) : folder;
}

std::string SetErrorLogFolder(std::string Folder) {
  std::string previous = std::move(FolderSetting());
  FolderSetting() = std::move(Folder);
  return previous;
}

void RotateErrorLog() {
  int n = 1;
  while (rtl::FileGetAttr(LogFileName(rtl::IntToStr(n))) != -1) ++n;
  rtl::RenameFile(LogFileName(), LogFileName(rtl::IntToStr(n)));
}

void WriteErrorLog(std::string_view Kind, std::string_view Text) noexcept {
  try {
    std::string value(Text);
    std::replace(value.begin(), value.end(), '\r', ' ');
    std::replace(value.begin(), value.end(), '\n', ' ');

    try {
      RotateWhenTooLarge();
    } catch (...) {
      // A missing or unreadable log is not rotated; the entry is written all the same.
    }

    rtl::TIniFile log(LogFileName());
    log.WriteString(rtl::FormatDateTime("yyyy.mm.dd", rtl::Now()), TimeStampedName(Kind), value);
    // Keeps the keys of consecutive entries apart on the millisecond clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } catch (...) {
    // The log is a courtesy: losing an entry must never hide the caller's own error.
  }
}

}  // namespace vorax
