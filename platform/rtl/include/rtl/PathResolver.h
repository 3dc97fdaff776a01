// How Windows-form paths ("C:\a\b\", Windows-1250 bytes) reach the Linux file system.
// Every file function of the run-time library goes through the installed resolver;
// platform/win installs the drive-table resolver, until then the plain one serves.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace rtl {

class PathResolver {
 public:
  virtual ~PathResolver() = default;
  // Windows-form path (Windows-1250) to a host path (UTF-8).
  virtual std::string ToHost(std::string_view windowsPath) const = 0;
  // Host path (UTF-8) to a Windows-form path (Windows-1250).
  virtual std::string ToWindows(std::string_view hostPath) const = 0;
};

// "\" becomes "/" and the text is converted; no drive letters.
class PlainPathResolver final : public PathResolver {
 public:
  std::string ToHost(std::string_view windowsPath) const override;
  std::string ToWindows(std::string_view hostPath) const override;
};

// The resolver in force. Never null: the plain one until another is installed.
const PathResolver& CurrentPathResolver();
// Installs a resolver and returns the previous one (null means the plain one), so tests can restore it.
std::shared_ptr<const PathResolver> SetPathResolver(std::shared_ptr<const PathResolver> resolver);

}  // namespace rtl
