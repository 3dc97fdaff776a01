// FindFirst/FindNext: the entries of one folder that match a mask and the wanted attributes.
//
// The mask is the last component of the path: "*" and "?" wildcards, compared without case;
// "*.*" matches every name. An entry that is a folder, hidden or system is listed only when
// the wanted attributes include that attribute (read-only and archive never exclude).
// "." and ".." are listed first when folders are wanted, as Windows does; the other entries
// follow in name order without case, since the host file system has no order of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "rtl/Files.h"

namespace rtl {

namespace detail {
struct FindState;
}

struct TSearchRec {
  std::int64_t Size = 0;
  int Attr = 0;
  std::string Name;  // Windows-1250
  int ExcludeAttr = 0;
  std::shared_ptr<detail::FindState> FindHandle;
};

// Windows error numbers that the search returns.
inline constexpr int ERROR_FILE_NOT_FOUND = 2;
inline constexpr int ERROR_PATH_NOT_FOUND = 3;
inline constexpr int ERROR_NO_MORE_FILES = 18;

// 0 and the first entry in searchRec, or an error number (no entry, no such folder).
int FindFirst(std::string_view path, int attributes, TSearchRec& searchRec);
// 0 and the next entry, or ERROR_NO_MORE_FILES.
int FindNext(TSearchRec& searchRec);
void FindClose(TSearchRec& searchRec);

}  // namespace rtl
