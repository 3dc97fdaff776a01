/*
 * Reads data source entries from odbc.ini, and parses, edits and rebuilds connection strings.
 * Loading lists the key names of the section first and then reads values by name, because login
 * names are part of the keys and not known beforehand. A connection string becomes an ordered list
 * of pairs that lookups scan without regard to case. Writing it out puts braces around values that
 * hold delimiters or outer spaces, so that parsing gives them back unchanged.
 */
#include "driver/odbc/DataSource.h"

#include <odbcinst.h>

#include <vector>

#include "rtl/Cp1250.h"
#include "rtl/StringUtils.h"

namespace sqlserver {

namespace {

constexpr std::string_view kLoginPrefix = "Login_";
constexpr std::string_view kDenyPrefix = "Deny_";

// The default is empty, so a missing key and an empty one look the same to the caller.
std::string ReadKey(const std::string& section, const char* key) {
  std::vector<char> buffer(4096);
  int length =
      SQLGetPrivateProfileString(section.c_str(), key, "", buffer.data(), static_cast<int>(buffer.size()), "odbc.ini");
  return length > 0 ? std::string(buffer.data(), static_cast<std::size_t>(length)) : std::string();
}

// The key names of a section: the installer returns them zero-separated for a null key.
std::vector<std::string> SectionKeys(const std::string& section) {
  std::vector<char> buffer(65536);
  int length = SQLGetPrivateProfileString(section.c_str(), nullptr, "", buffer.data(), static_cast<int>(buffer.size()),
                                          "odbc.ini");
  std::vector<std::string> keys;
  std::string current;
  // The loop runs by length because zero bytes separate the names: "Database\0Login_app\0" gives
  // two keys. Empty names are dropped.
  for (int i = 0; i < length; ++i) {
    if (buffer[static_cast<std::size_t>(i)] == '\0') {
      if (!current.empty()) keys.push_back(current);
      current.clear();
    } else {
      current += buffer[static_cast<std::size_t>(i)];
    }
  }
  // Keeps a last name that no zero byte follows.
  if (!current.empty()) keys.push_back(current);
  return keys;
}

// The size must be greater than the prefix, so "Login_" alone does not match and the name after
// the prefix is never empty.
bool StartsWithText(std::string_view s, std::string_view prefix) {
  return s.size() > prefix.size() && rtl::SameText(s.substr(0, prefix.size()), prefix);
}

}  // namespace

std::optional<DataSourceSettings> LoadDataSourceSettings(const std::string& dsn) {
  std::vector<std::string> keys = SectionKeys(dsn);
  // A section without keys counts as no data source at all.
  if (keys.empty()) return std::nullopt;
  DataSourceSettings settings;
  settings.name = dsn;
  settings.dataFolder = ReadKey(dsn, "DataFolder");
  settings.defaultDatabase = ReadKey(dsn, "Database");
  if (settings.defaultDatabase.empty()) settings.defaultDatabase = "master";
  // All logins are collected before any Deny_ key is read, since a Deny_ key may stand above its
  // Login_ key in the file. "Login_app" is stored under "app".
  for (const std::string& key : keys) {
    if (StartsWithText(key, kLoginPrefix)) {
      settings.logins[key.substr(kLoginPrefix.size())].passwordHash = ReadKey(dsn, key.c_str());
    }
  }
  for (const std::string& key : keys) {
    if (!StartsWithText(key, kDenyPrefix)) continue;
    auto login = settings.logins.find(key.substr(kDenyPrefix.size()));
    // A Deny_ key for a name without a Login_ key is ignored, so it cannot create a login.
    if (login != settings.logins.end()) login->second.deniedDatabases = SplitList(ReadKey(dsn, key.c_str()));
  }
  return settings;
}

ConnectionString ConnectionString::Parse(std::string_view text) {
  ConnectionString result;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t equals = text.find('=', i);
    // Text left over without "=" ends the parse; the pairs found so far are kept.
    if (equals == std::string_view::npos) break;
    std::string key = rtl::Trim(text.substr(i, equals - i));
    std::size_t j = equals + 1;
    std::string value;
    // A braced value is taken literally, without trimming: PWD={a;b}}c} gives "a;b}c".
    if (j < text.size() && text[j] == '{') {
      // "}}" inside braces stands for one "}".
      ++j;
      while (j < text.size()) {
        if (text[j] == '}') {
          if (j + 1 < text.size() && text[j + 1] == '}') {
            value += '}';
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        value += text[j++];
      }
      // Whatever stands between the closing brace and the next semicolon is skipped.
      std::size_t semicolon = text.find(';', j);
      i = semicolon == std::string_view::npos ? text.size() : semicolon + 1;
    } else {
      std::size_t semicolon = text.find(';', j);
      std::size_t end = semicolon == std::string_view::npos ? text.size() : semicolon;
      value = rtl::Trim(text.substr(j, end - j));
      i = semicolon == std::string_view::npos ? text.size() : semicolon + 1;
    }
    if (!key.empty()) result.pairs_.emplace_back(key, value);
  }
  return result;
}

// The first match wins: "UID=a;UID=b" gives "a", although Parse keeps both pairs.
std::optional<std::string> ConnectionString::Get(std::string_view key) const {
  for (const auto& [k, v] : pairs_) {
    if (rtl::SameText(k, key)) return v;
  }
  return std::nullopt;
}

void ConnectionString::Set(const std::string& key, const std::string& value) {
  // Changes the same first match that Get returns, and keeps its place in the order.
  for (auto& [k, v] : pairs_) {
    if (rtl::SameText(k, key)) {
      v = value;
      return;
    }
  }
  pairs_.emplace_back(key, value);
}

std::string ConnectionString::ToString() const {
  std::string text;
  for (const auto& [k, v] : pairs_) {
    if (!text.empty()) text += ';';
    // An opening brace needs quoting too, as Parse would take a leading one for the start of a
    // braced value. "a}b" is written as "{a}}b}".
    bool braces = v.find_first_of(";{}") != std::string::npos || (!v.empty() && (v.front() == ' ' || v.back() == ' '));
    if (!braces) {
      text += k + "=" + v;
      continue;
    }
    std::string escaped;
    for (char c : v) {
      escaped += c;
      if (c == '}') escaped += '}';
    }
    text += k + "={" + escaped + "}";
  }
  return text;
}

}  // namespace sqlserver
