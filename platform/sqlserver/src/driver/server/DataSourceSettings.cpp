/*
 * Looks up whether a login may use a database, and splits comma-separated lists, comparing names
 * without regard to case.
 */
#include "driver/server/DataSourceSettings.h"

#include <algorithm>

#include "rtl/Cp1250.h"
#include "rtl/StringUtils.h"

namespace sqlserver {

bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
  return rtl::AnsiCompareText(a, b) < 0;
}

// A login that is not listed is refused for every database; a listed one only for those it is
// denied.
bool DataSourceSettings::Refuses(const std::string& login, const std::string& database) const {
  auto entry = logins.find(login);
  if (entry == logins.end()) return true;
  const auto& denied = entry->second.deniedDatabases;
  return std::any_of(denied.begin(), denied.end(),
                     [&](const std::string& d) { return rtl::AnsiSameText(d, database); });
}

// Items are trimmed and empty ones dropped: " a,, b," gives {a, b}, and an empty text gives no
// items.
std::vector<std::string> SplitList(std::string_view text) {
  std::vector<std::string> items;
  while (!text.empty()) {
    auto comma = text.find(',');
    std::string item = rtl::Trim(text.substr(0, comma));
    if (!item.empty()) items.push_back(item);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return items;
}

}  // namespace sqlserver
