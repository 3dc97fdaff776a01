#include "rtl/IniFile.h"

#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "rtl/FileStream.h"
#include "rtl/Profile.h"
#include "rtl/Strings.h"

namespace rtl {
namespace {

constexpr std::size_t kValueBuffer = 2048;
constexpr std::size_t kKeyListBuffer = 16384;

TProfile Load(const std::string& fileName) {
  std::string text;
  try {
    TFileStream stream(fileName, fmOpenRead | fmShareDenyNone);
    text.resize(static_cast<std::size_t>(stream.Size()));
    text.resize(static_cast<std::size_t>(stream.Read(text.data(), static_cast<std::int64_t>(text.size()))));
  } catch (const EInOutError&) {
    text.clear();
  }
  return TProfile(text);
}

// One pair of quotes around the whole value goes; then the buffer's limit applies.
std::string FileValue(const std::string& value) {
  const std::size_t limit = kValueBuffer - 1;
  if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0]) {
    const std::string inner = value.substr(1, value.size() - 2);
    return inner.substr(0, limit);
  }
  return value.substr(0, limit);
}

std::string ReadValue(const TProfile& profile, std::string_view section, std::string_view ident,
                      std::string_view defaultValue) {
  if (const auto value = profile.Value(section, ident)) return FileValue(*value);
  std::string fallback(defaultValue.substr(0, kValueBuffer - 1));
  while (!fallback.empty() && fallback.back() == ' ') fallback.pop_back();
  return fallback;
}

void ReadKeys(const TProfile& profile, std::string_view section, TStrings& strings) {
  strings.Clear();
  std::size_t used = 1;  // the list's final zero byte
  for (const std::string& key : profile.Keys(section)) {
    used += key.size() + 1;
    if (used > kKeyListBuffer) break;
    strings.Add(key);
  }
}

}  // namespace

std::string TIniFile::ReadString(std::string_view section, std::string_view ident,
                                 std::string_view defaultValue) const {
  return ReadValue(Load(fileName_), section, ident, defaultValue);
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view ident, std::int32_t defaultValue) const {
  std::string text = ReadString(section, ident, "");
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text = "$" + text.substr(2);
  return StrToIntDef(text, defaultValue);
}

void TIniFile::ReadSection(std::string_view section, TStrings& strings) const {
  ReadKeys(Load(fileName_), section, strings);
}

void TIniFile::ReadSectionValues(std::string_view section, TStrings& strings) const {
  const TProfile profile = Load(fileName_);
  TStringList keys;
  ReadKeys(profile, section, keys);
  strings.Clear();
  for (int i = 0; i < keys.Count(); ++i) {
    const std::string key = keys.Strings(i);
    strings.SetValues(key, ReadValue(profile, section, key, ""));
  }
}

bool TIniFile::SectionExists(std::string_view section) const {
  TStringList keys;
  ReadSection(section, keys);
  return keys.Count() > 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
  TProfile profile = Load(fileName_);
  profile.Set(section, ident, value);
  const std::string text = profile.Text();
  try {
    TFileStream stream(fileName_, fmCreate);
    if (stream.Write(text.data(), static_cast<std::int64_t>(text.size())) == static_cast<std::int64_t>(text.size())) {
      return;
    }
  } catch (const EInOutError&) {
    // Reported below, as the profile writer reports it: one failure for every cause.
  }
  throw Exception("Unable to write to " + fileName_);
}

}  // namespace rtl
