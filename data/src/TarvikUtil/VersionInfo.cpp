/*
 * Reads a file's version numbers into a TVersionInfo, both as numbers and as dotted text, and
 * compares dotted version texts by their numeric parts.
 */
#include <array>

#include "TarvikUtil.h"
#include "rtl/Conversions.h"
#include "rtl/Format.h"
#include "win/VersionResource.h"

namespace vorax {
namespace {

std::string VersionText(const win::VersionNumber& v) {
  return rtl::Format("%d.%d.%d.%d", v.major, v.minor, v.release, v.build);
}

// The four parts: up to the first, second and third ".", then the rest.
std::array<std::uint16_t, 4> VersionParts(std::string_view text) {
  std::array<std::uint16_t, 4> parts{};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t dot = text.find('.');
    const std::string_view part = text.substr(0, dot);
    // After the last dot the text becomes empty, so a part that is not there reaches StrToInt as
    // empty text: "1.2" gives "1", "2", "" and "".
    text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    parts[i] = static_cast<std::uint16_t>(rtl::StrToInt(part));
  }
  parts[3] = static_cast<std::uint16_t>(rtl::StrToInt(text));
  return parts;
}

}  // namespace

void GetVersionInfo(std::string_view FileName, TVersionInfo& Info) {
  // When no version data comes back, a default FixedVersionInfo takes its place, so the fields
  // below are still overwritten.
  const win::FixedVersionInfo fixed = win::ReadFixedVersionInfo(FileName).value_or(win::FixedVersionInfo{});
  Info.FileMajor = fixed.file.major;
  Info.FileMinor = fixed.file.minor;
  Info.FileRelease = fixed.file.release;
  Info.FileBuild = fixed.file.build;
  Info.FileVersion = VersionText(fixed.file);
  Info.ProductMajor = fixed.product.major;
  Info.ProductMinor = fixed.product.minor;
  Info.ProductRelease = fixed.product.release;
  Info.ProductBuild = fixed.product.build;
  Info.ProductVersion = VersionText(fixed.product);
}

std::int16_t CompareVersions(std::string_view A, std::string_view B) {
  // Both texts are converted in full before the first comparison, so a conversion error in a late
  // part surfaces even if an earlier part would decide.
  const auto a = VersionParts(A);
  const auto b = VersionParts(B);
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] > b[i]) return 1;
    if (a[i] < b[i]) return -1;
  }
  return 0;
}

}  // namespace vorax
