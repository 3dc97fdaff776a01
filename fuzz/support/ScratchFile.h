// Files of the fuzzing process's own, for the parsers that read files: each input replaces the
// scratch file's content. Named in Windows form, as the system names its files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

// A fresh folder under the temporary folder, removed with everything in it at the end of the
// process, so that parallel fuzzers never share a file.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// Writes the bytes over the process's scratch file and returns its Windows-form path.
std::string WriteScratchFile(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
