// The Windows attributes of a host entry, shared by the file functions and the file search.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace rtl::detail {

// st describes the entry (links followed); name is its last component.
int AttributesOf(const struct stat& st, std::string_view name);

// -1 when the entry does not exist.
int AttributesOfHostPath(const std::string& hostPath);

}  // namespace rtl::detail
