// Path conversion for this layer's own file access, through the resolver in force.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// Both make sure the settings are installed first.
std::string HostPath(std::string_view windowsPath);
std::string WindowsPath(std::string_view hostPath);

// The whole content of a host file, or none when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadHostFile(const std::string& hostPath);

}  // namespace win
