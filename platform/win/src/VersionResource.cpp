#include "win/VersionResource.h"

#include <vector>

#include "ByteReader.h"
#include "HostPaths.h"

namespace win {

namespace {

constexpr std::uint16_t kDosMagic = 0x5A4D;         // "MZ"
constexpr std::uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::uint32_t kRtVersion = 16;
constexpr std::uint32_t kSubdirectoryFlag = 0x80000000u;
constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BDu;
constexpr std::uint32_t kFixedFileInfoSize = 52;
constexpr char16_t kVersionKey[] = u"VS_VERSION_INFO";

struct Section {
  std::uint32_t virtualAddress;
  std::uint32_t virtualSize;
  std::uint32_t rawSize;
  std::uint32_t rawOffset;
};

class PeImage {
 public:
  explicit PeImage(std::span<const std::uint8_t> bytes) : in_(bytes) {}

  // Reads the headers; false when these bytes are not a PE image.
  bool ReadHeaders() {
    if (in_.U16(0) != kDosMagic) return false;
    const auto peOffset = in_.U32(0x3C);
    if (!peOffset || in_.U32(*peOffset) != kPeSignature) return false;
    const std::uint64_t coff = std::uint64_t{*peOffset} + 4;
    const auto sectionCount = in_.U16(coff + 2);
    const auto optionalSize = in_.U16(coff + 16);
    if (!sectionCount || !optionalSize) return false;
    const std::uint64_t optional = coff + 20;
    const auto magic = in_.U16(optional);
    std::uint64_t directoryCountAt = 0;
    if (magic == kPe32Magic) {
      directoryCountAt = optional + 92;
    } else if (magic == kPe32PlusMagic) {
      directoryCountAt = optional + 108;
    } else {
      return false;
    }
    const auto directoryCount = in_.U32(directoryCountAt);
    const std::uint64_t directoryEnd = directoryCountAt + 4 + std::uint64_t{kResourceDirectoryIndex + 1} * 8;
    if (!directoryCount || *directoryCount <= kResourceDirectoryIndex || directoryEnd > optional + *optionalSize) {
      return false;
    }
    const auto resourceRva = in_.U32(directoryCountAt + 4 + kResourceDirectoryIndex * 8);
    if (!resourceRva) return false;
    resourceRva_ = *resourceRva;

    const std::uint64_t table = optional + *optionalSize;
    for (std::uint32_t i = 0; i < *sectionCount; ++i) {
      const std::uint64_t at = table + std::uint64_t{i} * 40;
      const auto virtualSize = in_.U32(at + 8);
      const auto virtualAddress = in_.U32(at + 12);
      const auto rawSize = in_.U32(at + 16);
      const auto rawOffset = in_.U32(at + 20);
      if (!virtualSize || !virtualAddress || !rawSize || !rawOffset) return false;
      // A section the file does not hold whole means a truncated or damaged image.
      if (!in_.Has(*rawOffset, *rawSize)) return false;
      sections_.push_back({*virtualAddress, *virtualSize, *rawSize, *rawOffset});
    }
    return true;
  }

  std::uint32_t ResourceRva() const { return resourceRva_; }

  // The file offset of length bytes at an address of the loaded image, when the file holds them.
  std::optional<std::uint64_t> FileOffset(std::uint64_t rva, std::uint64_t length) const {
    for (const auto& s : sections_) {
      if (rva < s.virtualAddress) continue;
      const std::uint64_t delta = rva - s.virtualAddress;
      if (delta + length > s.rawSize) continue;
      const std::uint64_t offset = std::uint64_t{s.rawOffset} + delta;
      if (in_.Has(offset, length)) return offset;
    }
    return std::nullopt;
  }

  const ByteReader& Bytes() const { return in_; }

 private:
  ByteReader in_;
  std::uint32_t resourceRva_ = 0;
  std::vector<Section> sections_;
};

// The entry of a resource directory (at a resource-relative offset) with the wanted ID, or
// its first entry when any is wanted. Yields the entry's resource-relative data offset.
std::optional<std::uint32_t> FindEntry(const PeImage& image, std::uint32_t directory,
                                       std::optional<std::uint32_t> wantedId) {
  const auto base = image.FileOffset(std::uint64_t{image.ResourceRva()} + directory, 16);
  if (!base) return std::nullopt;
  const auto& in = image.Bytes();
  const auto named = in.U16(*base + 12);
  const auto ids = in.U16(*base + 14);
  if (!named || !ids) return std::nullopt;
  const std::uint32_t count = std::uint32_t{*named} + *ids;
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto entry = image.FileOffset(std::uint64_t{image.ResourceRva()} + directory + 16 + std::uint64_t{i} * 8, 8);
    if (!entry) return std::nullopt;
    const auto name = in.U32(*entry);
    const auto data = in.U32(*entry + 4);
    if (!wantedId || *name == *wantedId) return data;
  }
  return std::nullopt;
}

std::optional<FixedVersionInfo> ReadVersionBlock(const ByteReader& in, std::uint64_t at, std::uint32_t size) {
  const std::uint64_t keyAt = at + 6;
  const std::uint64_t keyLength = (sizeof(kVersionKey) / sizeof(char16_t)) * 2;  // with its zero
  const std::uint64_t valueAt = (keyAt + keyLength + 3) & ~std::uint64_t{3};
  const auto length = in.U16(at);
  const auto valueLength = in.U16(at + 2);
  if (!length || !valueLength || *length > size || valueAt + kFixedFileInfoSize > at + *length ||
      *valueLength < kFixedFileInfoSize) {
    return std::nullopt;
  }
  for (std::uint64_t i = 0; i < keyLength / 2; ++i) {
    if (in.U16(keyAt + 2 * i) != static_cast<std::uint16_t>(kVersionKey[i])) return std::nullopt;
  }
  if (in.U32(valueAt) != kFixedFileInfoSignature) return std::nullopt;
  const auto fileMs = in.U32(valueAt + 8);
  const auto fileLs = in.U32(valueAt + 12);
  const auto productMs = in.U32(valueAt + 16);
  const auto productLs = in.U32(valueAt + 20);
  if (!fileMs || !fileLs || !productMs || !productLs) return std::nullopt;
  return FixedVersionInfo{VersionNumber::FromDoubleWords(*fileMs, *fileLs),
                          VersionNumber::FromDoubleWords(*productMs, *productLs)};
}

}  // namespace

VersionNumber VersionNumber::FromDoubleWords(std::uint32_t mostSignificant, std::uint32_t leastSignificant) {
  return {static_cast<std::uint16_t>(mostSignificant >> 16), static_cast<std::uint16_t>(mostSignificant & 0xFFFF),
          static_cast<std::uint16_t>(leastSignificant >> 16), static_cast<std::uint16_t>(leastSignificant & 0xFFFF)};
}

std::optional<FixedVersionInfo> ParseFixedVersionInfo(std::span<const std::uint8_t> bytes) {
  PeImage image(bytes);
  if (!image.ReadHeaders() || image.ResourceRva() == 0) return std::nullopt;
  // Three levels: type, name, language. The first two must be directories, the last a data entry.
  auto entry = FindEntry(image, 0, kRtVersion);
  if (!entry || !(*entry & kSubdirectoryFlag)) return std::nullopt;
  entry = FindEntry(image, *entry & ~kSubdirectoryFlag, std::nullopt);
  if (!entry || !(*entry & kSubdirectoryFlag)) return std::nullopt;
  entry = FindEntry(image, *entry & ~kSubdirectoryFlag, std::nullopt);
  if (!entry || (*entry & kSubdirectoryFlag)) return std::nullopt;

  const auto dataEntry = image.FileOffset(std::uint64_t{image.ResourceRva()} + *entry, 16);
  if (!dataEntry) return std::nullopt;
  const auto dataRva = image.Bytes().U32(*dataEntry);
  const auto dataSize = image.Bytes().U32(*dataEntry + 4);
  if (!dataRva || !dataSize) return std::nullopt;
  const auto data = image.FileOffset(*dataRva, *dataSize);
  if (!data) return std::nullopt;
  return ReadVersionBlock(image.Bytes(), *data, *dataSize);
}

std::optional<FixedVersionInfo> ReadFixedVersionInfo(std::string_view windowsFileName) {
  const auto bytes = ReadHostFile(HostPath(windowsFileName));
  if (!bytes) return std::nullopt;
  return ParseFixedVersionInfo(*bytes);
}

}  // namespace win
