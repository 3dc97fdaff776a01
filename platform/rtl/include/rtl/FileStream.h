// A stream over a file named by a Windows-form path (through rtl::CurrentPathResolver()).
#pragma once

#include <cstdint>
#include <string_view>

#include "rtl/Stream.h"

namespace rtl {

// Open modes: one access mode, or fmCreate, combined with one sharing mode.
inline constexpr std::uint16_t fmCreate = 0xFFFF;  // create or truncate, then read and write
inline constexpr std::uint16_t fmOpenRead = 0x0000;
inline constexpr std::uint16_t fmOpenWrite = 0x0001;
inline constexpr std::uint16_t fmOpenReadWrite = 0x0002;
// Sharing modes are accepted for the callers' sake; Linux has no mandatory sharing locks,
// so every file behaves as opened with fmShareDenyNone.
inline constexpr std::uint16_t fmShareCompat = 0x0000;
inline constexpr std::uint16_t fmShareExclusive = 0x0010;
inline constexpr std::uint16_t fmShareDenyWrite = 0x0020;
inline constexpr std::uint16_t fmShareDenyRead = 0x0030;
inline constexpr std::uint16_t fmShareDenyNone = 0x0040;

class TFileStream final : public TStream {
 public:
  // Raises EFCreateError (fmCreate) or EFOpenError when the file cannot be had;
  // a folder is never opened as a file.
  TFileStream(std::string_view fileName, std::uint16_t mode);
  ~TFileStream() override;

  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;

 private:
  int fd_ = -1;
};

}  // namespace rtl
