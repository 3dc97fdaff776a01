#include <limits>

#include "ShellLinkFormat.h"
#include "rtl/Utf.h"
#include "rtl/Cp1250.h"
#include "win/ShellLink.h"

namespace win {

namespace {

class Output {
 public:
  std::vector<std::uint8_t>& Bytes() { return bytes_; }
  std::uint32_t Size() const { return static_cast<std::uint32_t>(bytes_.size()); }
  void U16(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  void U32(std::uint32_t value) {
    U16(static_cast<std::uint16_t>(value));
    U16(static_cast<std::uint16_t>(value >> 16));
  }
  void U32At(std::uint32_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  void Zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }
  void Ansi(std::string_view text) {  // zero-terminated
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.push_back(0);
  }
  void Wide(std::u16string_view text) {
    for (const char16_t unit : text) U16(unit);
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

std::u16string Wide(std::string_view cp1250) { return rtl::Utf8ToUtf16(rtl::Cp1250ToUtf8(cp1250)); }

// The link info with only a volume and a local base path.
void LinkInfo(Output& out, const std::string& path, DriveType driveType) {
  const std::uint32_t start = out.Size();
  out.Zeros(lnk::kLinkInfoHeaderSizeUnicode);
  const std::uint32_t volumeId = out.Size() - start;
  out.U32(lnk::kVolumeIdHeaderSize + 1);
  out.U32(static_cast<std::uint32_t>(driveType));
  out.U32(0);  // serial number
  out.U32(lnk::kVolumeIdHeaderSize);
  out.Ansi("");  // volume label
  const std::uint32_t localBasePath = out.Size() - start;
  out.Ansi(path);
  const std::uint32_t commonPathSuffix = out.Size() - start;
  out.Ansi("");
  if (out.Size() % 2 != 0) out.Zeros(1);  // the wide texts start on an even offset
  const std::uint32_t localBasePathUnicode = out.Size() - start;
  out.Wide(Wide(path));
  out.U16(0);
  const std::uint32_t commonPathSuffixUnicode = out.Size() - start;
  out.U16(0);

  const std::uint32_t fields[] = {out.Size() - start,
                                  lnk::kLinkInfoHeaderSizeUnicode,
                                  lnk::VolumeIDAndLocalBasePath,
                                  volumeId,
                                  localBasePath,
                                  0 /* no network link */,
                                  commonPathSuffix,
                                  localBasePathUnicode,
                                  commonPathSuffixUnicode};
  for (std::uint32_t i = 0; i < std::size(fields); ++i) out.U32At(start + 4 * i, fields[i]);
}

void StringData(Output& out, std::string_view text, const char* what) {
  const std::u16string wide = Wide(text);
  if (wide.size() > std::numeric_limits<std::uint16_t>::max()) {
    throw EShellLinkFormat(std::string("The shell link's ") + what + " is too long");
  }
  out.U16(static_cast<std::uint16_t>(wide.size()));
  out.Wide(wide);
}

}  // namespace

std::vector<std::uint8_t> EncodeShellLink(const ShellLinkData& link, DriveType targetDriveType) {
  std::uint32_t flags = lnk::HasLinkInfo | lnk::IsUnicode;
  if (!link.workingDirectory.empty()) flags |= lnk::HasWorkingDir;
  if (!link.arguments.empty()) flags |= lnk::HasArguments;

  Output out;
  out.U32(lnk::kHeaderSize);
  out.Bytes().insert(out.Bytes().end(), lnk::kLinkClsid.begin(), lnk::kLinkClsid.end());
  out.U32(flags);
  out.U32(0);        // target attributes: not known when the link is written
  out.Zeros(3 * 8);  // creation, access and write times
  out.U32(0);        // target size
  out.U32(0);        // icon index
  out.U32(link.showCommand);
  out.U16(0);  // hot key
  out.Zeros(2 + 4 + 4);

  LinkInfo(out, link.path, targetDriveType);
  if (flags & lnk::HasWorkingDir) StringData(out, link.workingDirectory, "working folder");
  if (flags & lnk::HasArguments) StringData(out, link.arguments, "arguments");
  out.U32(0);  // the terminal extra data block
  return std::move(out.Bytes());
}

}  // namespace win
