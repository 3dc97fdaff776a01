#include "ShellItemIdList.h"

#include <algorithm>
#include <array>

#include "ByteReader.h"
#include "rtl/Utf.h"
#include "rtl/Cp1250.h"
#include "win/ShellLink.h"

namespace win {

namespace {

constexpr std::uint8_t kRootFolder = 0x1F;
// {20D04FE0-3AEA-1069-A2D8-08002B30309D} in its stored byte order.
constexpr std::array<std::uint8_t, 16> kMyComputer = {0xE0, 0x4F, 0xD0, 0x20, 0xEA, 0x3A, 0x69, 0x10,
                                                      0xA2, 0xD8, 0x08, 0x00, 0x2B, 0x30, 0x30, 0x9D};
constexpr std::uint8_t kKindMask = 0x70;
constexpr std::uint8_t kVolume = 0x20;
constexpr std::uint8_t kFileEntry = 0x30;
constexpr std::uint8_t kWidePrimaryName = 0x04;
constexpr std::uint32_t kFileEntryExtension = 0xBEEF0004u;
constexpr std::uint32_t kPrimaryNameAt = 14;

std::string AnsiAt(const ByteReader& item, std::size_t at) {
  std::string text;
  for (auto c = item.U8(at); c && *c != 0; c = item.U8(++at)) text += static_cast<char>(*c);
  return text;
}

// A zero-terminated UTF-16 text; at moves past its terminator (or to the end).
std::u16string WideAt(const ByteReader& item, std::size_t& at) {
  std::u16string text;
  for (auto unit = item.U16(at); unit; unit = item.U16(at)) {
    at += 2;
    if (*unit == 0) break;
    text += static_cast<char16_t>(*unit);
  }
  return text;
}

// The long name of the file entry's extension block, when the item has one. The block's
// layout grew with its version; the name follows its fixed fields.
std::optional<std::u16string> LongName(const ByteReader& item, std::size_t from) {
  for (std::size_t at = from + (from % 2); item.Has(at, 8); at += 2) {
    if (item.U32(at + 4) != kFileEntryExtension) continue;
    const auto size = item.U16(at);
    const auto version = item.U16(at + 2);
    if (!item.Has(at, *size)) return std::nullopt;
    std::size_t nameAt;
    if (*version >= 9) {
      nameAt = 46;
    } else if (*version >= 8) {
      nameAt = 42;
    } else if (*version >= 7) {
      nameAt = 38;
    } else if (*version >= 3) {
      nameAt = 20;
    } else {
      return std::nullopt;
    }
    if (nameAt >= *size) return std::nullopt;
    const auto block = item.Bytes(at, *size);
    std::size_t offset = nameAt;
    return WideAt(ByteReader(*block), offset);
  }
  return std::nullopt;
}

std::string FileEntryName(const ByteReader& item, std::uint8_t type) {
  std::size_t nameEnd = kPrimaryNameAt;
  std::string primary;
  if (type & kWidePrimaryName) {
    primary = rtl::Utf8ToCp1250(rtl::Utf16ToUtf8(WideAt(item, nameEnd)));
  } else {
    primary = AnsiAt(item, kPrimaryNameAt);
    nameEnd += primary.size() + 1;
  }
  if (const auto longName = LongName(item, nameEnd); longName && !longName->empty()) {
    return rtl::Utf8ToCp1250(rtl::Utf16ToUtf8(*longName));
  }
  return primary;
}

}  // namespace

std::string PathFromIdList(std::span<const std::uint8_t> idList) {
  const ByteReader list(idList);
  std::string path;
  bool named = true;
  for (std::size_t at = 0;;) {
    const auto size = list.U16(at);
    if (!size) throw EShellLinkFormat("The shell link's ID list has no terminal item");
    if (*size == 0) break;
    if (*size < 3 || !list.Has(at, *size)) throw EShellLinkFormat("A shell item overruns the ID list");
    const ByteReader item(*list.Bytes(at, *size));
    at += *size;
    const std::uint8_t type = *item.U8(2);
    if (type == kRootFolder) {
      // Only below My Computer do the items spell a file system path.
      const auto clsid = item.Bytes(4, kMyComputer.size());
      if (!clsid || !std::equal(kMyComputer.begin(), kMyComputer.end(), clsid->begin())) named = false;
    } else if ((type & kKindMask) == kVolume) {
      path = AnsiAt(item, 3);
    } else if ((type & kKindMask) == kFileEntry && !path.empty()) {
      if (path.back() != '\\') path += '\\';
      path += FileEntryName(item, type);
    } else {
      named = false;  // a network location, a virtual folder, or names without a volume
    }
  }
  return named ? path : std::string();
}

}  // namespace win
