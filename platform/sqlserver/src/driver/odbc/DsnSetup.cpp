/*
 * Adds, changes or removes a data source on behalf of the ODBC installer. The attribute list is
 * split into pairs, the DSN among them is checked, the request decides whether the entry is
 * created or must already exist, and the remaining pairs are written to odbc.ini.
 */
#include "driver/odbc/DsnSetup.h"

#include <odbcinst.h>

#include <cstring>
#include <utility>
#include <vector>

#include "driver/odbc/DataSource.h"
#include "driver/server/PasswordHash.h"
#include "rtl/Cp1250.h"

namespace sqlserver {

namespace {

std::vector<std::pair<std::string, std::string>> ParseAttributes(const char* attributes) {
  std::vector<std::pair<std::string, std::string>> pairs;
  if (attributes == nullptr) return pairs;
  // Each step jumps over one item and its zero byte; the empty item after the last one ends the
  // list.
  for (const char* p = attributes; *p != '\0'; p += std::strlen(p) + 1) {
    std::string item(p);
    auto equals = item.find('=');
    // Items without "=" are skipped. Only the first "=" splits, so a value may contain more.
    if (equals == std::string::npos) continue;
    pairs.emplace_back(item.substr(0, equals), item.substr(equals + 1));
  }
  return pairs;
}

bool IsLoginKey(const std::string& key) { return key.size() > 6 && rtl::SameText(key.substr(0, 6), "Login_"); }

}  // namespace

bool ConfigureDataSource(int request, const std::string& driver, const char* attributes) {
  auto pairs = ParseAttributes(attributes);
  std::string dsn;
  // With several DSN items the last one wins.
  for (const auto& [key, value] : pairs) {
    if (rtl::SameText(key, "DSN")) dsn = value;
  }
  if (dsn.empty() || !SQLValidDSN(dsn.c_str())) return false;
  switch (request) {
    case ODBC_REMOVE_DSN: return SQLRemoveDSNFromIni(dsn.c_str()) != 0;
    case ODBC_ADD_DSN:
      if (!SQLWriteDSNToIni(dsn.c_str(), driver.c_str())) return false;
      break;
    case ODBC_CONFIG_DSN:
      // Changing needs an entry that already has keys; it never creates one.
      if (!LoadDataSourceSettings(dsn)) return false;
      break;
    default: return false;
  }
  for (const auto& [key, value] : pairs) {
    // Both were used to name and create the entry, so they are not stored as ordinary keys.
    if (rtl::SameText(key, "DSN") || rtl::SameText(key, "Driver")) continue;
    // A login's password never reaches the file in the clear.
    std::string stored = IsLoginKey(key) ? HashPassword(value) : value;
    // Stops at the first failed write; pairs already written stay in the file.
    if (!SQLWritePrivateProfileString(dsn.c_str(), key.c_str(), stored.c_str(), "odbc.ini")) return false;
  }
  return true;
}

}  // namespace sqlserver
