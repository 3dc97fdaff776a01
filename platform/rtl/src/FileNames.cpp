#include "rtl/FileNames.h"

namespace rtl {
namespace {

// The length of the folder part.
std::size_t FolderLength(std::string_view fileName) {
  const std::size_t last = fileName.find_last_of("\\:");
  return last == std::string_view::npos ? 0 : last + 1;
}

}  // namespace

std::string ExtractFilePath(std::string_view fileName) {
  return std::string(fileName.substr(0, FolderLength(fileName)));
}

std::string ExtractFileName(std::string_view fileName) { return std::string(fileName.substr(FolderLength(fileName))); }

std::string ExtractFileExt(std::string_view fileName) {
  const std::size_t dot = fileName.find_last_of(".\\:");
  if (dot == std::string_view::npos || fileName[dot] != '.') return {};
  return std::string(fileName.substr(dot));
}

std::string IncludeTrailingBackslash(std::string_view path) {
  std::string result(path);
  if (result.empty() || result.back() != '\\') result += '\\';
  return result;
}

}  // namespace rtl
