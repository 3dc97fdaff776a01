#include <algorithm>

#include "ByteReader.h"
#include "ShellItemIdList.h"
#include "ShellLinkFormat.h"
#include "rtl/Utf.h"
#include "rtl/Cp1250.h"
#include "win/ShellLink.h"

namespace win {

namespace {

[[noreturn]] void Damaged(const std::string& what) { throw EShellLinkFormat("Damaged shell link: " + what); }

// Zero-terminated texts inside one structure; running off its end means damage.
std::string AnsiAt(const ByteReader& in, std::uint64_t at, const char* what) {
  std::string text;
  for (;; ++at) {
    const auto c = in.U8(at);
    if (!c) Damaged(std::string(what) + " is not terminated");
    if (*c == 0) return text;
    text += static_cast<char>(*c);
  }
}

std::string WideAt(const ByteReader& in, std::uint64_t at, const char* what) {
  std::u16string text;
  for (;; at += 2) {
    const auto unit = in.U16(at);
    if (!unit) Damaged(std::string(what) + " is not terminated");
    if (*unit == 0) return rtl::Utf8ToCp1250(rtl::Utf16ToUtf8(text));
    text += static_cast<char16_t>(*unit);
  }
}

std::uint32_t Need(std::optional<std::uint32_t> value, const char* what) {
  if (!value) Damaged(std::string(what) + " is cut off");
  return *value;
}

// An offset field of a structure: zero means absent, otherwise it must point inside.
std::optional<std::uint32_t> OffsetField(const ByteReader& in, std::uint64_t at, const char* what) {
  const std::uint32_t offset = Need(in.U32(at), what);
  if (offset == 0) return std::nullopt;
  if (offset >= in.Size()) Damaged(std::string(what) + " points outside its structure");
  return offset;
}

// The target of a link info structure (its bytes only): local base path or the network
// share, followed by the common path suffix; the wide forms win where present.
std::string TargetFromLinkInfo(const ByteReader& info) {
  const std::uint32_t headerSize = Need(info.U32(4), "link info header");
  const std::uint32_t flags = Need(info.U32(8), "link info flags");
  if (headerSize < lnk::kLinkInfoHeaderSize) Damaged("link info header too small");
  const bool wide = headerSize >= lnk::kLinkInfoHeaderSizeUnicode;

  std::string suffix;
  if (const auto at = OffsetField(info, 24, "common path suffix")) suffix = AnsiAt(info, *at, "common path suffix");
  if (wide) {
    if (const auto at = OffsetField(info, 32, "wide common path suffix")) {
      suffix = WideAt(info, *at, "wide common path suffix");
    }
  }

  if (flags & lnk::VolumeIDAndLocalBasePath) {
    std::string base;
    if (const auto at = OffsetField(info, 16, "local base path")) base = AnsiAt(info, *at, "local base path");
    if (wide) {
      if (const auto at = OffsetField(info, 28, "wide local base path"))
        base = WideAt(info, *at, "wide local base path");
    }
    return base + suffix;
  }
  if (flags & lnk::CommonNetworkRelativeLinkAndPathSuffix) {
    const auto at = OffsetField(info, 20, "network link");
    if (!at) Damaged("network link missing");
    const auto size = Need(info.U32(*at), "network link");
    if (size < 0x14 || !info.Has(*at, size)) Damaged("network link overruns the link info");
    const ByteReader network(*info.Bytes(*at, size));
    const std::uint32_t networkFlags = Need(network.U32(4), "network link flags");
    std::string share;
    if (const auto name = OffsetField(network, 8, "net name")) share = AnsiAt(network, *name, "net name");
    if (networkFlags & lnk::kValidDevice) {
      if (const auto device = OffsetField(network, 12, "device name")) {
        const std::string deviceName = AnsiAt(network, *device, "device name");
        if (!deviceName.empty()) share = deviceName;
      }
    }
    if (suffix.empty()) return share;
    return share + (share.empty() || share.back() == '\\' ? "" : "\\") + suffix;
  }
  return {};
}

}  // namespace

ShellLinkData DecodeShellLink(std::span<const std::uint8_t> bytes) {
  const ByteReader in(bytes);
  if (Need(in.U32(0), "header") != lnk::kHeaderSize || !in.Has(0, lnk::kHeaderSize)) Damaged("bad header");
  if (!std::equal(lnk::kLinkClsid.begin(), lnk::kLinkClsid.end(), bytes.begin() + 4)) Damaged("not a shell link");
  const std::uint32_t flags = *in.U32(lnk::kFlagsAt);
  ShellLinkData link;
  link.showCommand = *in.U32(lnk::kShowCommandAt);
  if (link.showCommand != SW_SHOWMAXIMIZED && link.showCommand != SW_SHOWMINNOACTIVE) link.showCommand = SW_SHOWNORMAL;

  std::uint64_t at = lnk::kHeaderSize;
  std::string idListPath;
  if (flags & lnk::HasLinkTargetIDList) {
    const std::uint16_t size = static_cast<std::uint16_t>(Need(in.U16(at), "ID list size"));
    const auto list = in.Bytes(at + 2, size);
    if (!list) Damaged("ID list is cut off");
    idListPath = PathFromIdList(*list);
    at += 2 + std::uint64_t{size};
  }
  std::optional<std::string> linkInfoPath;
  if (flags & lnk::HasLinkInfo) {
    const std::uint32_t size = Need(in.U32(at), "link info size");
    const auto info = in.Bytes(at, size);
    if (size < lnk::kLinkInfoHeaderSize || !info) Damaged("link info is cut off");
    if (!(flags & lnk::ForceNoLinkInfo)) linkInfoPath = TargetFromLinkInfo(ByteReader(*info));
    at += size;
  }
  link.path = linkInfoPath && !linkInfoPath->empty() ? *linkInfoPath : idListPath;

  // The string data come in a fixed order, each present when its flag is set.
  const bool unicode = flags & lnk::IsUnicode;
  for (const std::uint32_t flag :
       {lnk::HasName, lnk::HasRelativePath, lnk::HasWorkingDir, lnk::HasArguments, lnk::HasIconLocation}) {
    if (!(flags & flag)) continue;
    const std::uint16_t count = static_cast<std::uint16_t>(Need(in.U16(at), "string data"));
    const std::uint64_t length = unicode ? 2 * std::uint64_t{count} : count;
    if (!in.Has(at + 2, length)) Damaged("string data is cut off");
    std::string text;
    if (unicode) {
      std::u16string wide;
      for (std::uint16_t i = 0; i < count; ++i) wide += static_cast<char16_t>(*in.U16(at + 2 + 2 * std::uint64_t{i}));
      text = rtl::Utf8ToCp1250(rtl::Utf16ToUtf8(wide));
    } else {
      const auto raw = *in.Bytes(at + 2, length);
      text.assign(raw.begin(), raw.end());
    }
    if (flag == lnk::HasWorkingDir) link.workingDirectory = std::move(text);
    if (flag == lnk::HasArguments) link.arguments = std::move(text);
    at += 2 + length;
  }
  // The extra data blocks carry nothing the link's users read, but they must be whole and
  // end in the terminal block, or the file was cut short.
  while (true) {
    const std::uint32_t size = Need(in.U32(at), "extra data");
    if (size < 4) break;
    if (!in.Has(at, size)) Damaged("extra data block is cut off");
    at += size;
  }
  return link;
}

}  // namespace win
