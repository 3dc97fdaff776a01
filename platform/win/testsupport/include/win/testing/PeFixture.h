// Small PE executables with a chosen version resource, for tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "win/VersionResource.h"

namespace win::testing {

enum class PeFormat { Pe32, Pe32Plus };

// A PE image with one resource section. With a version, the section holds an RT_VERSION
// resource whose VS_FIXEDFILEINFO carries it; without, it holds only a manifest resource.
std::vector<std::uint8_t> BuildPeImage(PeFormat format, const std::optional<FixedVersionInfo>& version);

// Writes BuildPeImage's bytes to a host file (UTF-8 path), creating its folders.
void WritePeFile(const std::string& hostPath, PeFormat format, const std::optional<FixedVersionInfo>& version);

// One version for both file and product: {major, minor, release, build}.
FixedVersionInfo SameVersion(VersionNumber version);

}  // namespace win::testing
