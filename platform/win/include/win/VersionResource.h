// The fixed version record of a Windows executable's version resource.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace win {

// Four 16-bit parts: the high and low words of the most, then of the least significant
// double word of a version.
struct VersionNumber {
  std::uint16_t major = 0;
  std::uint16_t minor = 0;
  std::uint16_t release = 0;
  std::uint16_t build = 0;

  static VersionNumber FromDoubleWords(std::uint32_t mostSignificant, std::uint32_t leastSignificant);
  std::uint32_t MostSignificant() const { return (std::uint32_t{major} << 16) | minor; }
  std::uint32_t LeastSignificant() const { return (std::uint32_t{release} << 16) | build; }
  auto operator<=>(const VersionNumber&) const = default;
};

// VS_FIXEDFILEINFO's file and product versions.
struct FixedVersionInfo {
  VersionNumber file;
  VersionNumber product;
  bool operator==(const FixedVersionInfo&) const = default;
};

// The fixed version record of a PE image (32 or 64 bit): the RT_VERSION resource's
// VS_VERSION_INFO value, with the signature 0xFEEF04BD. None when the bytes are not a PE
// image, hold no version resource, or are damaged anywhere on the way to it.
std::optional<FixedVersionInfo> ParseFixedVersionInfo(std::span<const std::uint8_t> image);

// The same for a file named by a Windows-form path; none when it cannot be read.
std::optional<FixedVersionInfo> ReadFixedVersionInfo(std::string_view windowsFileName);

}  // namespace win
