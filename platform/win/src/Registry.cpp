/*
 * Reads the registry's settings file into a map of keys and serves values from it.
 * RegistryStore::Load fetches the file, RegFileParser fills the store line by line, and the
 * default shell folders are added last. Registry loads a store at its first OpenKey and then
 * points at one key's values, which ValueExists and ReadString use. Names are upper-cased on the
 * way in and again at each lookup, which makes them compare without case.
 */
#include "win/Registry.h"

#include <algorithm>
#include <sstream>

#include "HostPaths.h"
#include "ShellFolderDefaults.h"
#include "rtl/Utf.h"
#include "rtl/Cp1250.h"
#include "win/Settings.h"
#include "rtl/StringUtils.h"

namespace win {

namespace {

// Both roots share one map, and this prefix keeps their keys apart.
std::string RootPrefix(RootKey root) { return root == RootKey::CurrentUser ? "HKCU\\" : "HKLM\\"; }

// The store's name of a key: root, then the path upper-cased without outer "\".
std::string KeyName(RootKey root, std::string_view path) {
  while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  // "\Software\Foo\" under the current user becomes "HKCU\SOFTWARE\FOO".
  return RootPrefix(root) + rtl::AnsiUpperCase(path);
}

// Parses one text into a store, with key_ as the section that value lines go to. It holds the
// store by reference and the source name as a view, so both must outlive it.
class RegFileParser {
 public:
  RegFileParser(RegistryStore& store, std::string_view source) : store_(store), source_(source) {}

  void Parse(std::string_view text) {
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
      ++lineNumber_;
      std::string logical(rtl::TrimView(line));
      // Long hexadecimal data goes on over lines that end in "\".
      while (!logical.empty() && logical.back() == '\\' && logical.find("=hex") != std::string::npos &&
             std::getline(lines, line)) {
        // Joined lines are counted too, so an error in a long value is reported at its last line.
        ++lineNumber_;
        logical.pop_back();
        logical += rtl::TrimView(line);
      }
      ParseLine(logical);
    }
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw ERegistryException(rtl::Utf8ToCp1250(source_) + ":" + std::to_string(lineNumber_) + ": " + what);
  }

  void ParseLine(std::string_view line) {
    if (line.empty() || line.front() == ';' || line == "REGEDIT4" || line.rfind("Windows Registry Editor", 0) == 0) {
      return;
    }
    if (line.front() == '[') {
      if (line.back() != ']') Fail("unclosed key name");
      OpenKey(line.substr(1, line.size() - 2));
      return;
    }
    // Key lines have returned by now, so whatever is left must be a value and needs a section to
    // go into.
    if (key_ == nullptr) Fail("a value before any key");
    std::size_t at = 0;
    // For "@" the name stays empty, and the empty name is how ReadString asks for the default
    // value. A name given twice in a key keeps its last data.
    std::string name;
    if (line.front() == '@') {
      at = 1;
    } else if (line.front() == '"') {
      name = ReadQuoted(line, at);
    } else {
      Fail("expected \"name\"= or @=");
    }
    const std::string_view rest = rtl::TrimView(line.substr(at));
    if (rest.empty() || rest.front() != '=') Fail("expected = after the value name");
    (*key_)[rtl::AnsiUpperCase(name)] = ParseData(rtl::TrimView(rest.substr(1)));
  }

  void OpenKey(std::string_view fullName) {
    const auto slash = fullName.find('\\');
    const std::string_view rootName = fullName.substr(0, slash);
    // The path keeps its leading "\", which KeyName strips: "HKCU\Software" splits into "HKCU" and
    // "\Software". A root without a path names the root key itself.
    const std::string_view path = slash == std::string_view::npos ? std::string_view() : fullName.substr(slash);
    // Set on each path that goes on, as Fail does not return.
    RootKey root;
    if (rtl::SameText(rootName, "HKEY_CURRENT_USER") || rtl::SameText(rootName, "HKCU")) {
      root = RootKey::CurrentUser;
    } else if (rtl::SameText(rootName, "HKEY_LOCAL_MACHINE") || rtl::SameText(rootName, "HKLM")) {
      root = RootKey::LocalMachine;
    } else {
      Fail("unknown root key '" + std::string(rootName) + "'");
    }
    // A section that appears again continues the same key, because CreateKey returns the existing
    // one.
    key_ = &store_.CreateKey(root, rtl::Utf8ToCp1250(path));
  }

  // A quoted text starting at line[at], with \\ and \" escapes; at moves past it.
  std::string ReadQuoted(std::string_view line, std::size_t& at) const {
    std::string text;
    // Scanning bytes is sound in UTF-8, where a quote or backslash byte is never part of a longer
    // character. The text is converted once it is complete.
    for (std::size_t i = at + 1; i < line.size(); ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) {
        text += line[++i];
      } else if (line[i] == '"') {
        at = i + 1;
        return rtl::Utf8ToCp1250(text);
      } else {
        text += line[i];
      }
    }
    Fail("unclosed quoted text");
  }

  RegistryValue ParseData(std::string_view data) const {
    if (!data.empty() && data.front() == '"') {
      std::size_t at = 0;
      // ReadQuoted moves at past the closing quote, so the next line can check that nothing
      // follows.
      RegistryValue value{RegistryValueType::String, ReadQuoted(data, at)};
      if (!rtl::TrimView(data.substr(at)).empty()) Fail("text after the closing quote");
      return value;
    }
    constexpr std::string_view kExpand = "hex(2):";
    if (data.substr(0, kExpand.size()) == kExpand) {
      return {RegistryValueType::ExpandString, rtl::Utf8ToCp1250(Utf16HexToUtf8(data.substr(kExpand.size())))};
    }
    if (data.empty()) Fail("a value without data");
    // Other types are kept as written, so the file still loads; ReadString throws when such a
    // value is read.
    return {RegistryValueType::Other, std::string(data)};
  }

  // REG_EXPAND_SZ data: comma-separated hexadecimal bytes of zero-terminated UTF-16LE.
  std::string Utf16HexToUtf8(std::string_view hex) const {
    // The hexadecimal text becomes bytes first, then pairs of bytes become units, low byte first.
    // "41,00,00,00" gives the unit 0x0041 and then the zero that ends the text, so the result is
    // "A".
    std::u16string units;
    std::string bytes;
    std::size_t start = 0;
    while (start <= hex.size()) {
      const auto comma = std::min(hex.find(',', start), hex.size());
      const std::string_view digits = rtl::TrimView(hex.substr(start, comma - start));
      // Empty pieces, as after a trailing comma, are passed over.
      if (!digits.empty()) {
        // With this check done, stoi below gets one or two valid digits and cannot throw.
        if (digits.size() > 2 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) {
          Fail("bad hexadecimal byte '" + std::string(digits) + "'");
        }
        bytes += static_cast<char>(std::stoi(std::string(digits), nullptr, 16));
      }
      start = comma + 1;
    }
    // A single byte left over at the end is ignored.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      const char16_t unit =
          static_cast<char16_t>(static_cast<std::uint8_t>(bytes[i]) | (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
      if (unit == 0) break;
      units += unit;
    }
    return rtl::Utf16ToUtf8(units);
  }

  RegistryStore& store_;
  std::string_view source_;
  int lineNumber_ = 0;
  RegistryStore::Values* key_ = nullptr;
};

void AddDefaultShellFolders(RegistryStore& store) {
  auto& values = store.CreateKey(RootKey::CurrentUser, kShellFoldersKey);
  for (const auto& [name, hostFolder] : DefaultShellFolders()) {
    // try_emplace leaves a value from the file alone, so the defaults just fill gaps.
    values.try_emplace(rtl::AnsiUpperCase(name), RegistryValue{RegistryValueType::String, WindowsPath(hostFolder)});
  }
}

}  // namespace

std::shared_ptr<RegistryStore> RegistryStore::Parse(std::string_view text, std::string_view source) {
  auto store = std::make_shared<RegistryStore>();
  RegFileParser(*store, source).Parse(text);
  return store;
}

std::shared_ptr<RegistryStore> RegistryStore::Load() {
  const std::string& file = CurrentSettings().registryFile;
  const auto bytes = ReadHostFile(file);
  // A file that cannot be read counts as missing, but a parse error passes on to the caller.
  auto store = bytes ? Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), file)
                     : std::make_shared<RegistryStore>();
  // Done here and not in Parse, so a store parsed from text holds just what the text says.
  AddDefaultShellFolders(*store);
  return store;
}

// Parent keys are not implied: creating "A\B" does not make "A" exist.
RegistryStore::Values* RegistryStore::FindKey(RootKey root, std::string_view key) {
  const auto it = keys_.find(KeyName(root, key));
  return it == keys_.end() ? nullptr : &it->second;
}

RegistryStore::Values& RegistryStore::CreateKey(RootKey root, std::string_view key) {
  // Map elements stay in place when others are added, so pointers to a key's values remain good
  // while the store lives.
  return keys_[KeyName(root, key)];
}

bool Registry::OpenKey(std::string_view key, bool canCreate) {
  // The store stays with the object after CloseKey, so the file is not read again. If loading
  // throws, the next call tries anew.
  if (!store_) store_ = RegistryStore::Load();
  // A failed open also leaves the object without an open key, whatever was open before.
  key_ = canCreate ? &store_->CreateKey(root_, key) : store_->FindKey(root_, key);
  return key_ != nullptr;
}

void Registry::CloseKey() { key_ = nullptr; }

bool Registry::ValueExists(std::string_view name) const {
  // With no key open this answers false, where ReadString throws. A value of any type counts.
  return key_ != nullptr && key_->count(rtl::AnsiUpperCase(name)) != 0;
}

std::string Registry::ReadString(std::string_view name) const {
  if (key_ == nullptr) throw ERegistryException("No registry key is open");
  const auto it = key_->find(rtl::AnsiUpperCase(name));
  if (it == key_->end()) return {};
  if (it->second.type == RegistryValueType::Other) {
    throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
  }
  return it->second.data;
}

}  // namespace win
