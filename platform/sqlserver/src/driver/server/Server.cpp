/*
 * Finds databases by listing the data folder anew at each call, with nothing cached, so a file
 * added or removed shows at once. Names are UTF-8 in the folder and Cp1250 to callers:
 * DatabaseNames converts one way and FileOf back.
 */
#include "driver/server/Server.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "rtl/Cp1250.h"

namespace sqlserver {

namespace fs = std::filesystem;

Server::Server(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}

bool Server::IsValidName(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

std::vector<std::string> Server::DatabaseNames() const {
  std::vector<std::string> names;
  // With the error code, a folder that cannot be opened gives a list of just "master" instead of
  // an exception.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dataFolder_, error)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file(error) || path.extension().string() != kExtension) continue;
    std::string name = path.stem().string();
    // A file named master is left out here, because the name is put in below whether or not there
    // is a file.
    if (IsValidName(name) && !rtl::SameText(name, kMaster)) names.push_back(rtl::Utf8ToCp1250(name));
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return rtl::AnsiCompareText(a, b) < 0; });
  // Inserted after the sort, which would otherwise move it from the front.
  names.insert(names.begin(), std::string(kMaster));
  return names;
}

std::optional<std::string> Server::Find(std::string_view name) const {
  if (!IsValidName(name)) return std::nullopt;
  for (const std::string& existing : DatabaseNames()) {
    if (rtl::AnsiSameText(existing, name)) return existing;
  }
  return std::nullopt;
}

std::string Server::FileOf(const std::string& name) const {
  return (fs::path(dataFolder_) / (rtl::Cp1250ToUtf8(name) + std::string(kExtension))).string();
}

}  // namespace sqlserver
