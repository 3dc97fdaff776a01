// A file of the fuzzing process's own, for the parsers that read files: each input replaces its
// content. It lies on a drive of a temporary tree that is removed at the end of the process, so
// that parallel fuzzers never share a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Writes the bytes over the process's scratch file and returns its Windows-form path.
std::string WriteScratchFile(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
