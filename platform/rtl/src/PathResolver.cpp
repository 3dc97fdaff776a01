/*
 * Converts paths between CP1250 with backslashes and UTF-8 with slashes, and keeps the
 * process-wide resolver, with the plain one as fallback.
 */
#include "rtl/PathResolver.h"

#include <algorithm>

#include "rtl/Cp1250.h"

namespace rtl {

std::string PlainPathResolver::ToHost(std::string_view windowsPath) const {
  std::string host = Cp1250ToUtf8(windowsPath);
  std::replace(host.begin(), host.end(), '\\', '/');
  return host;
}

std::string PlainPathResolver::ToWindows(std::string_view hostPath) const {
  std::string windows = Utf8ToCp1250(hostPath);
  std::replace(windows.begin(), windows.end(), '/', '\\');
  return windows;
}

namespace {
std::shared_ptr<const PathResolver>& Installed() {
  static std::shared_ptr<const PathResolver> resolver;
  return resolver;
}
}  // namespace

// The reference stays valid only while something still owns the installed resolver.
const PathResolver& CurrentPathResolver() {
  static const PlainPathResolver plain;
  const auto& installed = Installed();
  return installed ? *installed : plain;
}

// Returns the previous resolver so the caller can restore it; null brings back the plain one.
std::shared_ptr<const PathResolver> SetPathResolver(std::shared_ptr<const PathResolver> resolver) {
  auto previous = std::move(Installed());
  Installed() = std::move(resolver);
  return previous;
}

}  // namespace rtl
