/*
 * Translates paths between Windows form and host form over the drive table. ToHost picks the
 * starting folder from the drive letter or a leading separator, splits the rest into components
 * and lets Resolve find each one on the host without regard to case. ToWindows goes the other way
 * on text alone, cutting the drive's host root off an absolute path. Windows-form paths are
 * Windows-1250 and host paths UTF-8, so both directions convert the encoding too.
 */
#include "win/DriveResolver.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "rtl/Cp1250.h"

namespace win {

namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// Empty components are dropped, so leading, doubled and trailing separators leave no trace:
// "\a\\b\" gives "a" and "b". Callers look for the trailing separator themselves.
std::vector<std::string_view> SplitComponents(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || IsSeparator(path[i])) {
      if (i > start) parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// The name under which a component exists in folder: its own when it exists, else the
// first entry (in name order, for a stable answer) equal to it without case.
std::string MatchComponent(const fs::path& folder, const std::string& utf8Name) {
  std::error_code error;
  // symlink_status does not follow a link, so a dangling link still counts as an existing name.
  if (fs::symlink_status(folder / utf8Name, error).type() != fs::file_type::not_found && !error) {
    return utf8Name;
  }
  const std::string wanted = rtl::Utf8ToCp1250(utf8Name);
  std::string best;
  // A folder that cannot be listed ends the loop at once, and the name then keeps the caller's
  // spelling. That is how paths still to be created come through.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string candidate = it->path().filename().string();
    if (rtl::AnsiSameText(rtl::Utf8ToCp1250(candidate), wanted) && (best.empty() || candidate < best)) {
      best = candidate;
    }
  }
  return best.empty() ? utf8Name : best;
}

// Walks the components under base, matching each one to the host file system.
std::string Resolve(std::string base, const std::vector<std::string_view>& components, bool trailingSeparator) {
  // "." and ".." are settled on the names before the disk is consulted, so "a\..\b" needs no
  // folder "a". With an empty base, "a\..\..\b" becomes "..", "b".
  std::vector<std::string> resolved;
  for (const auto component : components) {
    if (component == ".") continue;
    if (component == "..") {
      // Under a root ".." stops there; a relative path may climb above the working folder.
      if (!resolved.empty() && resolved.back() != "..") {
        resolved.pop_back();
      } else if (base.empty()) {
        resolved.emplace_back("..");
      }
      continue;
    }
    resolved.push_back(rtl::Cp1250ToUtf8(component));
  }
  fs::path folder = base.empty() ? fs::path(".") : fs::path(base);
  std::string host = base;
  for (auto& name : resolved) {
    // The matched name extends the folder, so the next component is searched for in the folder
    // that really exists.
    name = MatchComponent(folder, name);
    folder /= name;
    if (!host.empty() && host.back() != '/') host += '/';
    host += name;
  }
  if (trailingSeparator && !resolved.empty()) host += '/';
  return host;
}

}  // namespace

std::string DriveResolver::ToHost(std::string_view windowsPath) const {
  if (windowsPath.empty()) return {};
  const bool trailing = IsSeparator(windowsPath.back());
  if (HasDriveLetter(windowsPath)) {
    const Drive* drive = table_.Find(windowsPath[0]);
    if (drive == nullptr) return {};
    std::string host = drive->hostRoot;
    // Only the bare drive root gets its slash here: with C at /mnt/c, "C:\" gives "/mnt/c/". For
    // longer paths Resolve puts in the separators.
    if (host.back() != '/' && SplitComponents(windowsPath.substr(2)).empty()) host += '/';
    return Resolve(host, SplitComponents(windowsPath.substr(2)), trailing);
  }
  const bool rooted = IsSeparator(windowsPath.front());
  return Resolve(rooted ? "/" : "", SplitComponents(windowsPath), trailing);
}

std::string DriveResolver::ToWindows(std::string_view hostPath) const {
  if (hostPath.empty()) return {};
  std::error_code error;
  fs::path absolute = fs::absolute(fs::path(hostPath), error);
  if (error) absolute = fs::path(hostPath);
  std::string normal = absolute.lexically_normal().string();
  const bool trailing = normal.size() > 1 && normal.back() == '/';
  // Drive roots are stored without a trailing slash, so it must go before the lookup; it is put
  // back at the end.
  if (trailing) normal.pop_back();

  std::string windows;
  std::string_view rest = normal;
  if (const Drive* drive = table_.FindByHostPath(normal)) {
    windows = std::string(1, drive->letter) + ":";
    // A root of "/" is not cut, as its slash is also the path's leading separator. With C at
    // /mnt/c, "/mnt/c/Temp/" leaves "/Temp" and ends as "C:\Temp\".
    rest = rest.substr(drive->hostRoot == "/" ? 0 : drive->hostRoot.size());
    if (rest.empty()) return windows + "\\";
  }
  std::string converted = rtl::Utf8ToCp1250(rest);
  std::replace(converted.begin(), converted.end(), '/', '\\');
  windows += converted;
  if (trailing) windows += '\\';
  return windows;
}

}  // namespace win
