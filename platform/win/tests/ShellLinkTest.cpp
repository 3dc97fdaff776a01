/*
 * Checks the writing and reading of Windows shortcut files, both as bytes in memory and through
 * Windows paths on temporary drives. Links assembled by hand cover forms the encoder's tests do
 * not, such as ID lists and network shares, while encoded links are compared byte for byte, read
 * back, cut short and damaged. The helpers nest in file order: items go into an ID list, which
 * follows the header and precedes link info, strings and extra blocks. Damaged bytes must raise
 * EShellLinkFormat from the decoder, while the file functions report failure by their result.
 */
#include "win/ShellLink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "rtl/Cp1250.h"
#include "win/testing/TemporaryDrives.h"

namespace win {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::TemporaryDrives;

// Little-endian pieces for hand-made links.
class Builder {
 public:
  Builder& U8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  // The low byte goes first: 0x1234 is stored as 34 12. U32 builds on this by writing its low half
  // first.
  Builder& U16(std::uint16_t v) { return U8(static_cast<std::uint8_t>(v)).U8(static_cast<std::uint8_t>(v >> 8)); }
  Builder& U32(std::uint32_t v) { return U16(static_cast<std::uint16_t>(v)).U16(static_cast<std::uint16_t>(v >> 16)); }
  Builder& Zeros(std::size_t n) {
    bytes.insert(bytes.end(), n, 0);
    return *this;
  }
  Builder& Ansi(std::string_view s) {  // zero-terminated
    bytes.insert(bytes.end(), s.begin(), s.end());
    return U8(0);
  }
  Builder& Wide(std::u16string_view s, bool terminated = true) {
    for (char16_t c : s) U16(c);
    return terminated ? U16(0) : *this;
  }
  Builder& Append(const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
  Bytes bytes;
};

// Produces exactly 76 bytes, the 0x4C stored in the first field. The flags announce which parts
// follow, so they must agree with what the caller appends.
Bytes Header(std::uint32_t flags, std::uint32_t showCommand) {
  Builder b;
  b.U32(0x4C);
  for (std::uint8_t c :
       {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}) {
    b.U8(c);
  }
  b.U32(flags).U32(0x20).Zeros(24).U32(12345).U32(0).U32(showCommand).U16(0).Zeros(10);
  return b.bytes;
}

// A shell item: its size, then the given content.
Bytes Item(const Bytes& content) {
  Builder b;
  // The size counts its own two bytes: three bytes of content are stored with size 5.
  b.U16(static_cast<std::uint16_t>(content.size() + 2)).Append(content);
  return b.bytes;
}

Bytes MyComputer() {
  Builder b;
  b.U8(0x1F).U8(0x50);
  for (std::uint8_t c :
       {0xE0, 0x4F, 0xD0, 0x20, 0xEA, 0x3A, 0x69, 0x10, 0xA2, 0xD8, 0x08, 0x00, 0x2B, 0x30, 0x30, 0x9D}) {
    b.U8(c);
  }
  return Item(b.bytes);
}

Bytes Volume(std::string_view root) {
  Builder b;
  // The padding makes the item 23 bytes long whatever the root: "C:\" takes four bytes with its
  // terminator, and 16 zeros follow. The root must not exceed 19 characters, or the subtraction
  // wraps around.
  b.U8(0x2F).Ansi(root).Zeros(19 - root.size());
  return Item(b.bytes);
}

// A file entry (0x31 folder, 0x32 file) with its 8.3 name and, when given, the extension
// block of that version with the long name.
Bytes FileEntry(std::uint8_t type, std::string_view shortName, std::u16string_view longName, std::uint16_t version) {
  Builder b;
  b.U8(type).U8(0).U32(4096).U32(0x5A215A21).U16(type == 0x31 ? 0x10 : 0x20).Ansi(shortName);
  // The extension block starts at an even offset. With "Tarvik" the content is 12 + 7 = 19 bytes,
  // so one zero is added.
  if (b.bytes.size() % 2 != 0) b.U8(0);
  if (!longName.empty()) {
    // The content does not yet have its two-byte size in front, hence the 2. For "PROGRA~1" the
    // padded content is 22 bytes, and the block starts at 24.
    const std::size_t extensionAt = b.bytes.size() + 2;  // from the item's start
    Builder ext;
    ext.U16(0).U16(version).U32(0xBEEF0004u).U32(0x5A215A21).U32(0x5A215A21);
    if (version >= 7) {
      ext.U16(version == 9 ? 0x2E : 0x2A).U16(0).Zeros(16);
    } else {
      ext.U16(0x14);
    }
    ext.U16(0);  // no localised name
    // Newer versions put more fields before the long name, so it starts 20 bytes into the block
    // for version 3, 42 for version 8 and 46 for version 9.
    if (version >= 9) ext.U32(0);
    if (version >= 8) ext.U32(0);
    ext.Wide(longName).U16(static_cast<std::uint16_t>(extensionAt));
    // The size is known only now. Setting the low byte is enough while the block stays below 256
    // bytes: "Program Files" in version 9 gives 46 + 28 + 2 = 76.
    ext.bytes[0] = static_cast<std::uint8_t>(ext.bytes.size());
    b.Append(ext.bytes);
  }
  return Item(b.bytes);
}

Bytes IdList(const std::vector<Bytes>& items) {
  Builder list;
  for (const auto& item : items) list.Append(item);
  // A zero size ends the list. The length written in front includes these two bytes but not
  // itself, so an empty list has length 2.
  list.U16(0);
  Builder b;
  b.U16(static_cast<std::uint16_t>(list.bytes.size())).Append(list.bytes);
  return b.bytes;
}

// A link as Windows writes one for C:\Program Files\Tarvik\Main Program.exe: an ID list with
// long names, no link info, ANSI string data with a name and an icon, and an extra data block.
Bytes WindowsStyleLinkWithIdList() {
  // The bits announce an ID list, a name, a working folder, arguments and an icon, in the order in
  // which the strings below must follow. Without 0x80 the strings are ANSI, and without 0x02 there
  // is no link info.
  const std::uint32_t flags = 0x01 | 0x04 | 0x10 | 0x20 | 0x40;
  Builder b;
  b.Append(Header(flags, 3));
  b.Append(IdList({MyComputer(), Volume("C:\\"), FileEntry(0x31, "PROGRA~1", u"Program Files", 9),
                   FileEntry(0x31, "Tarvik", u"", 0), FileEntry(0x32, "MAINPR~1.EXE", u"Main Program.exe", 3)}));
  for (std::string_view text : {"Main program", "C:\\Program Files\\Tarvik", "-q /x", "C:\\icons\\main.ico"}) {
    // These strings carry a length and no terminator, so a wrong count would shift everything
    // after them.
    b.U16(static_cast<std::uint16_t>(text.size()));
    b.bytes.insert(b.bytes.end(), text.begin(), text.end());
  }
  // A console data block stand-in: size, signature, payload.
  b.U32(12).U32(0xA0000002u).U32(0x11223344u).U32(0);
  return b.bytes;
}

// Position matters: the first link has its exact layout spelled out below, and the second is the
// one whose bytes are damaged.
const ShellLinkData kLinks[] = {
    {"C:\\a.exe", "", "", SW_SHOWNORMAL},
    {"D:\\Program Files\\Tarvik\\Main.exe", "/q \"x y\"", "D:\\Program Files\\Tarvik\\", SW_SHOWNORMAL},
    {rtl::W("C:\\Számlázó\\Főprogram.exe"), rtl::W("–árvíztűrő"), rtl::W("C:\\Számlázó\\"), SW_SHOWMAXIMIZED},
    {"E:\\x.exe", "", "E:\\", SW_SHOWMINNOACTIVE},
};

TEST(ShellLink, LayoutIsThePublicFormat) {
  Builder expected;
  expected.Append(Header(0x82, 1));
  expected.bytes[0x18] = 0;                         // no target attributes
  expected.bytes[0x34] = expected.bytes[0x35] = 0;  // nor size
  // The offsets follow from the sizes: a 0x24-byte header, the volume block of 0x11 bytes ending
  // at 0x35, and the nine-byte ANSI path ending at 0x3E. An empty suffix and one padding byte lead
  // to 0x40. The wide path takes 18 bytes up to 0x52, and the empty wide suffix ends the block at
  // 0x54.
  expected.U32(0x54).U32(0x24).U32(1).U32(0x24).U32(0x35).U32(0).U32(0x3E).U32(0x40).U32(0x52);
  expected.U32(0x11).U32(3).U32(0).U32(0x10).U8(0);  // volume: fixed, no serial, empty label
  expected.Ansi("C:\\a.exe").Ansi("").U8(0).Wide(u"C:\\a.exe").Wide(u"");
  expected.U32(0);  // terminal block
  EXPECT_EQ(EncodeShellLink(kLinks[0], DriveType::Fixed), expected.bytes);
}

TEST(ShellLink, WrittenLinksReadBackAndStayByteForByteStable) {
  for (const auto& link : kLinks) {
    const Bytes bytes = EncodeShellLink(link, DriveType::Remote);
    const ShellLinkData read = DecodeShellLink(bytes);
    EXPECT_EQ(read, link) << link.path;
    // Encoding what was read must give the same bytes, so nothing written is lost in reading. The
    // drive type is not part of the link data and has to be passed again.
    EXPECT_EQ(EncodeShellLink(read, DriveType::Remote), bytes) << link.path;
  }
}

TEST(ShellLink, ShowCommandsTheFormatDoesNotKnowReadAsNormal) {
  for (std::uint32_t show : {0u, 2u, 10u, 0xFFFFFFFFu}) {
    EXPECT_EQ(DecodeShellLink(EncodeShellLink({"C:\\a.exe", "", "", show}, DriveType::Fixed)).showCommand,
              SW_SHOWNORMAL);
  }
}

TEST(ShellLink, TargetComesFromTheIdListWithoutLinkInfo) {
  const ShellLinkData link = DecodeShellLink(WindowsStyleLinkWithIdList());
  // "Tarvik" has no long name, so its short name is used, while the other two entries take their
  // long names. The name and icon strings have no field here, but must be stepped over for the
  // arguments to be right.
  EXPECT_EQ(link.path, "C:\\Program Files\\Tarvik\\Main Program.exe");
  EXPECT_EQ(link.workingDirectory, "C:\\Program Files\\Tarvik");
  EXPECT_EQ(link.arguments, "-q /x");
  EXPECT_EQ(link.showCommand, SW_SHOWMAXIMIZED);
}

TEST(ShellLink, IdListItemsWithWideNamesAndEveryExtensionVersion) {
  for (std::uint16_t version : {3, 7, 8, 9}) {
    Builder wide;  // a file entry whose primary name is UTF-16 (type 0x36)
    wide.U8(0x36).U8(0).U32(1).U32(0).U16(0x20).Wide(u"\u0150r.exe");
    Builder b;
    // The flags promise wide strings but no particular one, so only the terminal block follows the
    // list.
    b.Append(Header(0x01 | 0x80, 1))
        .Append(IdList({MyComputer(), Volume("C:\\"), FileEntry(0x31, "SZMLZ~1", u"Sz\u00E1ml\u00E1z\u00F3", version),
                        Item(wide.bytes)}))
        .U32(0);
    EXPECT_EQ(DecodeShellLink(b.bytes).path, rtl::W("C:\\Számlázó\\Őr.exe")) << "version " << version;
  }
}

TEST(ShellLink, IdListsOutsideMyComputerNameNoPath) {
  Builder otherRoot;  // the Control Panel's class identifier in place of My Computer's
  otherRoot.U8(0x1F).U8(0x50).U32(0x21EC2020).U16(0x3AEA).U16(0x1069).U32(0xDD08A2A2).U32(0x9D303008);
  // The first list has a volume under a foreign root, the second a file under My Computer without
  // a volume. Neither is damaged, so decoding succeeds with an empty path.
  for (const auto& items : {std::vector<Bytes>{Item(otherRoot.bytes), Volume("C:\\")},
                            std::vector<Bytes>{MyComputer(), FileEntry(0x32, "A.EXE", u"", 0)}}) {
    Builder b;
    b.Append(Header(0x01, 1)).Append(IdList(items)).U32(0);
    EXPECT_EQ(DecodeShellLink(b.bytes).path, "");
  }
}

TEST(ShellLink, LinkInfoWinsOverTheIdListAndNetworkSharesAreRead) {
  // Link info with a network share, as for a file on \\server\apps.
  Builder network;
  // The share name takes 14 bytes with its terminator and "Z:" takes 3. After the 0x14-byte header
  // the share name therefore starts at 20 and the device name at 34, and the block is 37 bytes
  // long.
  network.U32(0x14 + 14 + 3).U32(0x01).U32(0x14).U32(0x14 + 14).U32(0x00020000).Ansi("\\\\server\\apps").Ansi("Z:");
  Builder info;
  const std::uint32_t networkAt = 0x1C, suffixAt = 0x1C + static_cast<std::uint32_t>(network.bytes.size());
  info.U32(suffixAt + 11).U32(0x1C).U32(0x02).U32(0).U32(0).U32(networkAt).U32(suffixAt);
  info.Append(network.bytes).Ansi("Tarvik\\a.exe");
  // Stores the final length, 28 for the header, 37 for the network block and 13 for the suffix:
  // 78, which fits in one byte.
  info.bytes[0] = static_cast<std::uint8_t>(info.bytes.size());
  Builder b;
  b.Append(Header(0x01 | 0x02, 1)).Append(IdList({MyComputer(), Volume("C:\\")})).Append(info.bytes).U32(0);
  EXPECT_EQ(DecodeShellLink(b.bytes).path, "Z:\\Tarvik\\a.exe");
}

std::vector<Bytes> ValidLinks() {
  std::vector<Bytes> links{WindowsStyleLinkWithIdList()};
  for (const auto& link : kLinks) links.push_back(EncodeShellLink(link, DriveType::Fixed));
  return links;
}

TEST(ShellLink, EveryTruncationIsRejected) {
  for (const Bytes& good : ValidLinks()) {
    // Stops one short of the full length. Even a link that lacks only the last byte of its
    // terminal block must be refused.
    for (std::size_t length = 0; length < good.size(); ++length) {
      const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
      EXPECT_THROW(DecodeShellLink(cut), EShellLinkFormat) << "length " << length << " of " << good.size();
    }
  }
}

// Any byte of a link turned into 0xFF or 0x00: the reader may accept the result or reject it
// as damaged, but it never reads outside the bytes (the sanitizers watch) nor fails otherwise.
TEST(ShellLink, CorruptedBytesAreReadOrRejectedCleanly) {
  for (const Bytes& good : ValidLinks()) {
    for (std::size_t at = 0; at < good.size(); ++at) {
      for (std::uint8_t value : {0x00, 0xFF, 0x7F}) {
        Bytes bad = good;
        bad[at] = value;
        try {
          DecodeShellLink(bad);
        } catch (const EShellLinkFormat&) {}
      }
    }
  }
}

TEST(ShellLink, DamagedStructuresAreNamed) {
  const Bytes good = EncodeShellLink(kLinks[1], DriveType::Fixed);
  // The encoded link has no ID list, so link info starts right after the 0x4C-byte header. Adding
  // its 16-bit size, low byte first, gives the start of the strings.
  const std::size_t stringsAt = 0x4C + good[0x4C] + (std::size_t{good[0x4D]} << 8);
  struct Damage {
    const char* what;
    std::size_t at;
    std::uint8_t value;
  } const damages[] = {
      {"header size", 0, 0x4D},
      {"class identifier", 4, 0x02},
      {"link info size past the end", 0x4C + 1, 0x7F},
      {"link info header too small", 0x4C + 4, 0x10},
      {"local base path outside the link info", 0x4C + 16, 0xF0},
      {"working folder length past the end", stringsAt + 1, 0xF0},
  };
  for (const auto& damage : damages) {
    Bytes bad = good;
    // Uses at() so that an offset beyond the link raises a different exception and fails the test
    // instead of writing outside the bytes.
    bad.at(damage.at) = damage.value;
    EXPECT_THROW(DecodeShellLink(bad), EShellLinkFormat) << damage.what;
  }
}

TEST(ShellLink, FilesAreSavedAndLoadedThroughWindowsPaths) {
  TemporaryDrives drives;
  const std::string c = drives.AddDrive('C', DriveType::Fixed);
  std::filesystem::create_directories(c + "/Desktop/Apps");
  const ShellLinkData link{"C:\\Tarvik\\Main.exe", "", "C:\\Tarvik\\", SW_SHOWNORMAL};

  // The existing folders are found despite the different case, and the new file keeps the name as
  // given. Reading it through the host path below proves where it landed.
  ASSERT_TRUE(SaveShellLink(link, "C:\\DESKTOP\\apps\\Main.lnk"));
  std::ifstream file(c + "/Desktop/Apps/Main.lnk", std::ios::binary);
  const Bytes saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(saved, EncodeShellLink(link, DriveType::Fixed));
  EXPECT_EQ(LoadShellLink("c:\\desktop\\APPS\\main.LNK"), link);

  // A link is saved again over the old one.
  const ShellLinkData other{"C:\\Other.exe", "-x", "C:\\", SW_SHOWNORMAL};
  ASSERT_TRUE(SaveShellLink(other, "C:\\Desktop\\Apps\\Main.lnk"));
  EXPECT_EQ(LoadShellLink("C:\\Desktop\\Apps\\Main.lnk"), other);

  // A missing folder is not created, and a letter without a drive is refused; both give false, not
  // an exception.
  EXPECT_FALSE(SaveShellLink(link, "C:\\Desktop\\Missing\\Main.lnk"));
  EXPECT_FALSE(SaveShellLink(link, "Q:\\Main.lnk"));
  EXPECT_FALSE(LoadShellLink("C:\\Desktop\\Apps\\None.lnk").has_value());
  EXPECT_FALSE(LoadShellLink("C:\\Desktop\\Apps").has_value());
  // The first byte happens to match the header size 0x4C, but the full 32-bit field reads
  // 0x4C4C4C4C, so the content is rejected.
  TemporaryDrives::WriteFile(c + "/Desktop/broken.lnk", std::string(100, 'L'));
  EXPECT_FALSE(LoadShellLink("C:\\Desktop\\broken.lnk").has_value());
}

}  // namespace
}  // namespace win
