// The Windows-form path that a shell item ID list names: a root folder (My Computer), a
// volume ("C:\") and file entries, each with its long name where the item carries one.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace win {

// The ID list's items, without its size field and up to its terminal item. Throws
// EShellLinkFormat for items that overrun the list. The empty text when the items do not name
// a file system path (a network location or a virtual folder).
std::string PathFromIdList(std::span<const std::uint8_t> idList);

}  // namespace win
