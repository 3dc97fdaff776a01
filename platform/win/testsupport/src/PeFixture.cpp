/*
 * Builds a minimal PE image in memory, byte by byte, and can write it to a host file. The headers
 * occupy the first 0x200 bytes and one resource section follows, mapped at address 0x1000.
 * BuildPeImage has the resource section written first, since its size goes into several header
 * fields, and then fills in the headers before it. All parts write through one Writer, which
 * accepts positions in any order and leaves zeros wherever nothing was written; many header fields
 * rely on that.
 */
#include "win/testing/PeFixture.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace win::testing {

namespace {

constexpr std::uint32_t kPeHeaderAt = 0x80;
constexpr std::uint32_t kFileAlignment = 0x200;
constexpr std::uint32_t kSectionAlignment = 0x1000;
constexpr std::uint32_t kResourceRva = 0x1000;
// The headers must end before this offset. The larger case, PE32+, ends at 0x80 + 24 + 240 + 40 =
// 0x1B0, so a second section header would still fit but not a third.
constexpr std::uint32_t kResourceFileOffset = 0x200;
constexpr std::uint16_t kLanguageHungarian = 0x040E;

// A growing buffer with little-endian writes at absolute positions. Writing past the end extends
// it with zeros; writing inside it overwrites.
class Writer {
 public:
  std::vector<std::uint8_t>& Bytes() { return bytes_; }
  std::uint32_t Size() const { return static_cast<std::uint32_t>(bytes_.size()); }
  // Only ever grows the buffer, so a write at a low position keeps what already lies behind it.
  void PadTo(std::uint32_t size) {
    if (bytes_.size() < size) bytes_.resize(size, 0);
  }
  void U16At(std::uint32_t at, std::uint16_t value) {
    PadTo(at + 2);
    bytes_[at] = static_cast<std::uint8_t>(value);
    bytes_[at + 1] = static_cast<std::uint8_t>(value >> 8);
  }
  // The low half goes first: 0x00010000 is stored as 00 00 01 00.
  void U32At(std::uint32_t at, std::uint32_t value) {
    U16At(at, static_cast<std::uint16_t>(value));
    U16At(at + 2, static_cast<std::uint16_t>(value >> 16));
  }
  void U64At(std::uint32_t at, std::uint64_t value) {
    U32At(at, static_cast<std::uint32_t>(value));
    U32At(at + 4, static_cast<std::uint32_t>(value >> 32));
  }
  // Adds no terminator. Short names such as the section's get their trailing zeros from the
  // buffer's zero fill.
  void TextAt(std::uint32_t at, std::string_view text) {
    PadTo(at + static_cast<std::uint32_t>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i) bytes_[at + i] = static_cast<std::uint8_t>(text[i]);
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Rounds up to a multiple: with 512, 180 gives 512 and 512 stays 512. The alignment must not be
// zero, and the sum must fit in 32 bits.
std::uint32_t AlignUp(std::uint32_t value, std::uint32_t alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

// One resource directory with a single entry pointing at target.
void ResourceDirectory(Writer& out, std::uint32_t at, std::uint32_t id, std::uint32_t target) {
  // The header takes 16 bytes and the entry 8, so a directory fills 0x18 bytes; the fixed offsets
  // in ResourceSection depend on that. The caller sets the top bit of target when it leads to
  // another directory.
  out.U16At(at + 14, 1);  // one ID entry, no named ones
  out.U32At(at + 16, id);
  out.U32At(at + 20, target);
}

// VS_VERSION_INFO with the fixed record and no children; returns its length.
std::uint32_t VersionBlock(Writer& out, std::uint32_t at, const FixedVersionInfo& version) {
  constexpr std::u16string_view key = u"VS_VERSION_INFO";
  // Three 16-bit fields come before the key, and the + 1 leaves room for its terminating zero.
  // With the block at 0x258 the key ends at 0x27E, the record starts at 0x280 and the length is 40
  // + 52 = 92.
  const std::uint32_t valueAt = AlignUp(at + 6 + static_cast<std::uint32_t>(key.size() + 1) * 2, 4);
  const std::uint32_t length = valueAt + 52 - at;
  out.U16At(at, static_cast<std::uint16_t>(length));
  out.U16At(at + 2, 52);
  out.U16At(at + 4, 0);  // binary value
  for (std::size_t i = 0; i < key.size(); ++i) out.U16At(at + 6 + static_cast<std::uint32_t>(i) * 2, key[i]);
  out.U32At(valueAt, 0xFEEF04BDu);
  out.U32At(valueAt + 4, 0x00010000u);  // structure version 1.0
  out.U32At(valueAt + 8, version.file.MostSignificant());
  out.U32At(valueAt + 12, version.file.LeastSignificant());
  out.U32At(valueAt + 16, version.product.MostSignificant());
  out.U32At(valueAt + 20, version.product.LeastSignificant());
  out.U32At(valueAt + 24, 0x3F);         // file flags mask
  out.U32At(valueAt + 32, 0x00040004u);  // VOS_NT_WINDOWS32
  // The last 12 bytes of the record are counted in the length but not written here; they become
  // zeros when BuildPeImage pads the section.
  out.U32At(valueAt + 36, 1);            // VFT_APP
  return length;
}

// The resource section's content (starting at kResourceFileOffset); returns its size.
std::uint32_t ResourceSection(Writer& out, const std::optional<FixedVersionInfo>& version) {
  // Directory offsets count from the start of the section, so they are stored without base; base
  // is added only to find the place in the file.
  const std::uint32_t base = kResourceFileOffset;
  constexpr std::uint32_t kSubdirectory = 0x80000000u;
  constexpr std::uint32_t kNameDirectory = 0x18, kLanguageDirectory = 0x30, kDataEntry = 0x48, kData = 0x58;
  // The tree has three levels, type, name and language, with one entry each. Only the type differs
  // without a version, so a reader still finds a valid tree but no version in it.
  ResourceDirectory(out, base, version ? 16 : 24, kSubdirectory | kNameDirectory);  // RT_VERSION or RT_MANIFEST
  ResourceDirectory(out, base + kNameDirectory, 1, kSubdirectory | kLanguageDirectory);
  ResourceDirectory(out, base + kLanguageDirectory, kLanguageHungarian, kDataEntry);
  std::uint32_t dataSize = 0;
  if (version) {
    dataSize = VersionBlock(out, base + kData, *version);
  } else {
    constexpr std::string_view manifest = "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\"/>";
    out.TextAt(base + kData, manifest);
    dataSize = static_cast<std::uint32_t>(manifest.size());
  }
  // Unlike the directory offsets, this is an address in the loaded image: 0x1000 + 0x58 = 0x1058.
  // A reader has to convert it through the section table.
  out.U32At(base + kDataEntry, kResourceRva + kData);
  out.U32At(base + kDataEntry + 4, dataSize);
  return kData + dataSize;
}

}  // namespace

std::vector<std::uint8_t> BuildPeImage(PeFormat format, const std::optional<FixedVersionInfo>& version) {
  const bool wide = format == PeFormat::Pe32Plus;
  // Sixteen directory entries of 8 bytes follow 112 fixed bytes in PE32+ or 96 in PE32.
  const std::uint32_t optionalSize = wide ? 240 : 224;
  Writer out;
  out.TextAt(0, "MZ");
  out.U32At(0x3C, kPeHeaderAt);
  out.TextAt(kPeHeaderAt, std::string_view("PE\0\0", 4));

  const std::uint32_t coff = kPeHeaderAt + 4;
  out.U16At(coff, wide ? 0x8664 : 0x014C);  // AMD64 or i386
  out.U16At(coff + 2, 1);                   // one section
  out.U16At(coff + 16, static_cast<std::uint16_t>(optionalSize));
  out.U16At(coff + 18, wide ? 0x0022 : 0x0102);  // executable; large-address aware or 32-bit machine

  const std::uint32_t optional = coff + 20;
  const std::uint32_t sectionTable = optional + optionalSize;
  // Comes before the size fields because they need its result. With a version it is 0x58 + 92 =
  // 180 bytes, rounded up to 512 in the file.
  const std::uint32_t resourceSize = ResourceSection(out, version);
  const std::uint32_t rawSize = AlignUp(resourceSize, kFileAlignment);

  out.U16At(optional, wide ? 0x20B : 0x10B);
  out.U32At(optional + 8, rawSize);  // size of initialised data
  // The image base is 8 bytes wide at offset 24 in PE32+, but 4 bytes at offset 28 in PE32. From
  // offset 32 to 68 the fields written below have the same place in both.
  if (wide) {
    out.U64At(optional + 24, 0x140000000ull);
  } else {
    out.U32At(optional + 28, 0x400000u);
  }
  out.U32At(optional + 32, kSectionAlignment);
  out.U32At(optional + 36, kFileAlignment);
  out.U16At(optional + 40, 6);                                                        // operating system version 6.0
  out.U16At(optional + 48, 6);                                                        // subsystem version 6.0
  out.U32At(optional + 56, kResourceRva + AlignUp(resourceSize, kSectionAlignment));  // size of image
  out.U32At(optional + 60, kResourceFileOffset);                                      // size of headers
  out.U16At(optional + 68, 2);                                                        // Windows GUI
  const std::uint32_t directories = optional + (wide ? 112 : 96);
  // The entry count sits directly before the table. Resources are entry 2, so a smaller count than
  // 3 would hide them.
  out.U32At(directories - 4, 16);
  out.U32At(directories + 2 * 8, kResourceRva);
  out.U32At(directories + 2 * 8 + 4, resourceSize);

  out.TextAt(sectionTable, ".rsrc");
  // The size in memory is the exact content size, while the size in the file is rounded up to the
  // file alignment.
  out.U32At(sectionTable + 8, resourceSize);
  out.U32At(sectionTable + 12, kResourceRva);
  out.U32At(sectionTable + 16, rawSize);
  out.U32At(sectionTable + 20, kResourceFileOffset);
  out.U32At(sectionTable + 36, 0x40000040u);  // initialised data, readable

  // The content ends before the raw size declared above; without the padding the section would
  // reach past the end of the file.
  out.PadTo(kResourceFileOffset + rawSize);
  // Bytes() returns a reference, so the move avoids copying the whole buffer.
  return std::move(out.Bytes());
}

void WritePeFile(const std::string& hostPath, PeFormat format, const std::optional<FixedVersionInfo>& version) {
  const std::filesystem::path path(hostPath);
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  const auto image = BuildPeImage(format, version);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  // A failed open also leaves the stream in a failed state, so this check covers opening as well
  // as writing.
  if (!file) throw std::runtime_error("cannot write " + hostPath);
}

FixedVersionInfo SameVersion(VersionNumber version) { return {version, version}; }

}  // namespace win::testing
