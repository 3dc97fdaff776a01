// Shell shortcuts of the current user: the paths of the shell folders, writing a ".lnk" file
// into one of them, and a list of the shortcuts found below a shell folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {
class TStringList;
}

namespace vorax::setup {

// Shell folder types, each the value of the same name under the current user's
// "...\Explorer\Shell Folders" registry key.
inline constexpr std::uint8_t sfDesktop = 0;    // "Desktop"
inline constexpr std::uint8_t sfStartMenu = 1;  // "Start Menu"
inline constexpr std::uint8_t sfPrograms = 2;   // "Programs"
inline constexpr std::uint8_t sfStartup = 3;    // "Startup"
inline constexpr std::uint8_t sfPersonal = 4;   // "Personal"

// The folder's path ending in "\", or the empty text when it cannot be read. A type outside
// 0 to 4 reads the key's default value. Never raises.
std::string GetShellFolder(std::uint8_t FolderType);

// Writes GetShellFolder(FolderType) + SubFolder + "\" + LinkName + ".lnk" pointing to Target,
// with the folder part of Target as working folder and a normal window, creating the folder
// first. A folder that cannot be created or a link that cannot be saved is silently skipped;
// an empty shell folder with an empty SubFolder raises rtl::EInOutError.
void CreateShortCut(std::uint8_t FolderType, std::string_view SubFolder, std::string_view Target,
                    std::string_view Arguments, std::string_view LinkName);

// One shortcut file. When the file cannot be loaded, every text stays empty.
class TTarvikShortCutItem {
 public:
  explicit TTarvikShortCutItem(std::string_view LinkFileName);

  // The item's folder relative to its shell folder, ending in "\"; empty directly in it.
  std::string GetSubFolder() const;

  std::string Arguments;
  std::string LinkName;  // the file's name without folder and without ".lnk"
  std::string WorkingDirectory;
  std::string Path;                     // the target
  std::string FileName;                 // the shortcut file's full path
  std::uint8_t FolderType = sfDesktop;  // set by the list that loads the item
};

// The shortcuts of the last load or search; owns its items.
class TTarvikShortCutList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  // The item at 0 to Count() - 1; null for any other index.
  TTarvikShortCutItem* Items(int index) const;

  // Full paths of every shortcut file below GetShellFolder(FolderType) + SubFolder, every
  // attribute included, depth first: each folder's entries in listing order, each sub-folder
  // searched where it is met. A folder link that leads back into a folder of the walk is not
  // followed. A missing folder gives an empty list.
  std::unique_ptr<rtl::TStringList> GetShortCutFiles(std::uint8_t FolderType, std::string_view SubFolder) const;

  void Clear();
  // Clear, then one item per path of GetShortCutFiles, marked with FolderType.
  void LoadFolder(std::uint8_t FolderType, std::string_view SubFolder);
  // LoadFolder, then keeps the items whose target's file name equals TargetFileName without
  // regard to the case of a to z.
  void FindShortCuts(std::uint8_t FolderType, std::string_view SubFolder, std::string_view TargetFileName);

 private:
  // Host identities of the folders being walked, outermost first.
  using FolderWalk = std::vector<std::string>;
  // The recursive step of GetShortCutFiles: appends the shortcut files below Folder.
  void ScanFolder(std::string_view Folder, rtl::TStringList& Files, FolderWalk& Walk) const;

  std::vector<std::unique_ptr<TTarvikShortCutItem>> items_;
};

}  // namespace vorax::setup
