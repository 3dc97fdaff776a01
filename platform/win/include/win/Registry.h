// The registry, as a small store read from a settings file in the text form of Windows'
// registry exports (platform/win/README.md). Keys that OpenKey creates are not written back.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "rtl/Exceptions.h"

namespace win {

class ERegistryException : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};

enum class RootKey { CurrentUser, LocalMachine };

enum class RegistryValueType { String, ExpandString, Other };

struct RegistryValue {
  RegistryValueType type = RegistryValueType::String;
  std::string data;  // Windows-1250 text for the string types, the file's own text otherwise
};

// The key of the current user's shell folders, whose values the store fills from the XDG
// user folders (in Windows form) where the file gives none.
inline constexpr std::string_view kShellFoldersKey =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Key and value names compare without case; names and texts are Windows-1250.
class RegistryStore {
 public:
  // Reads the file named by the settings in force; a missing file is an empty store.
  // Throws ERegistryException for a line it cannot read.
  static std::shared_ptr<RegistryStore> Load();
  // Parses the text of a file (UTF-8); source names it in error messages.
  static std::shared_ptr<RegistryStore> Parse(std::string_view text, std::string_view source);

  using Values = std::map<std::string, RegistryValue>;  // by upper-cased name
  Values* FindKey(RootKey root, std::string_view key);
  Values& CreateKey(RootKey root, std::string_view key);

 private:
  std::map<std::string, Values> keys_;  // by root and upper-cased path
};

// The registry object of the GUI class library, over the store: open a key, read its values.
class Registry {
 public:
  explicit Registry(RootKey root = RootKey::CurrentUser) : root_(root) {}

  // Opens the key (a leading "\" is optional); with canCreate a missing key is created.
  // False when it does not exist and may not be created. Throws ERegistryException when
  // the store's file cannot be read.
  bool OpenKey(std::string_view key, bool canCreate);
  void CloseKey();

  bool ValueExists(std::string_view name) const;
  // The string or expandable string value (unexpanded); the empty text when the value is
  // missing. The empty name reads the key's default value. Throws ERegistryException for a
  // value of another type, or when no key is open.
  std::string ReadString(std::string_view name) const;

 private:
  RootKey root_;
  std::shared_ptr<RegistryStore> store_;
  RegistryStore::Values* key_ = nullptr;
};

}  // namespace win
