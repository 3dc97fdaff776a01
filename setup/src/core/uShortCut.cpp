/*
 * Finds the user's shell folders through the registry, writes shell links into them, and builds a
 * list of the links lying below one of them. GetShellFolder gives the base path, ScanFolder
 * collects the link files under it, LoadFolder turns each file name into an item, and
 * FindShortCuts then thins that list by target. Folder texts end in "\" unless they are empty, so
 * paths are built by plain joining. An item's sub-folder is worked out from its folder type, which
 * LoadFolder sets after the item is built.
 */
#include "uShortCut.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "rtl/Cp1250.h"
#include "rtl/FileNames.h"
#include "rtl/FileSearch.h"
#include "rtl/Files.h"
#include "rtl/PathResolver.h"
#include "rtl/Strings.h"
#include "win/Registry.h"
#include "win/ShellLink.h"

namespace vorax::setup {

namespace {

// The folder type is the index into this table, so the order must stay: 0 reads "Desktop", 4 reads
// "Personal".
constexpr std::array<std::string_view, 5> kShellFolderValueNames = {"Desktop", "Start Menu", "Programs", "Startup",
                                                                    "Personal"};

std::string WithBackslash(std::string_view folder) {
  std::string result(folder);
  if (!result.empty() && result.back() != '\\') result += '\\';
  return result;
}

// The folder's real place on the host, so that a folder reached through a link is recognised;
// empty when it cannot be told.
std::string HostIdentity(std::string_view windowsFolder) {
  std::error_code error;
  const auto real = std::filesystem::canonical(rtl::CurrentPathResolver().ToHost(windowsFolder), error);
  return error ? std::string() : real.string();
}

}  // namespace

std::string GetShellFolder(std::uint8_t FolderType) {
  try {
    win::Registry registry(win::RootKey::CurrentUser);
    registry.OpenKey(win::kShellFoldersKey, true);
    // A type of 5 or more asks for the value with an empty name instead of reading past the table.
    const std::string_view valueName =
        FolderType < kShellFolderValueNames.size() ? kShellFolderValueNames[FolderType] : std::string_view();
    return WithBackslash(registry.ReadString(valueName));
  } catch (const std::exception&) {
    return {};
  }
}

void CreateShortCut(std::uint8_t FolderType, std::string_view SubFolder, std::string_view Target,
                    std::string_view Arguments, std::string_view LinkName) {
  const std::string folder = GetShellFolder(FolderType) + WithBackslash(SubFolder);
  // When the folder cannot be made, the call ends without a link and without an error. A folder
  // part inside LinkName is not created here.
  if (!rtl::DirectoryExists(folder) && !rtl::ForceDirectories(folder)) return;
  win::ShellLinkData link;
  link.path = Target;
  link.arguments = Arguments;
  link.workingDirectory = rtl::ExtractFilePath(Target);
  link.showCommand = win::SW_SHOWNORMAL;
  win::SaveShellLink(link, folder + std::string(LinkName) + ".lnk");
}

TTarvikShortCutItem::TTarvikShortCutItem(std::string_view LinkFileName) {
  const auto link = win::LoadShellLink(LinkFileName);
  if (!link) return;
  Path = link->path;
  Arguments = link->arguments;
  FileName = LinkFileName;
  const std::string name = rtl::ExtractFileName(LinkFileName);
  // Cuts the extension by length: "Tarvik.lnk" has 10 characters and 6 stay. The min keeps a name
  // shorter than 4 from wrapping below zero.
  LinkName = name.substr(0, name.size() - std::min<std::size_t>(name.size(), 4));
  WorkingDirectory = link->workingDirectory;
}

// Drops the shell folder by length, without comparing it, so FolderType must be the one the file
// was found under. With "C:\Desk\" (8 characters), "C:\Desk\Apps\T.lnk" leaves "Apps\T.lnk" and
// gives "Apps\".
std::string TTarvikShortCutItem::GetSubFolder() const {
  std::string_view rest = FileName;
  rest.remove_prefix(std::min(rest.size(), GetShellFolder(FolderType).size()));
  if (!rest.empty() && rest.front() == '\\') rest.remove_prefix(1);
  return rtl::ExtractFilePath(rest);
}

// The list keeps ownership: the pointer is dead once the item is removed by Clear, LoadFolder or
// FindShortCuts.
TTarvikShortCutItem* TTarvikShortCutList::Items(int index) const {
  return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
}

std::unique_ptr<rtl::TStringList> TTarvikShortCutList::GetShortCutFiles(std::uint8_t FolderType,
                                                                        std::string_view SubFolder) const {
  auto files = std::make_unique<rtl::TStringList>();
  FolderWalk walk;
  ScanFolder(GetShellFolder(FolderType) + WithBackslash(SubFolder), *files, walk);
  return files;
}

void TTarvikShortCutList::ScanFolder(std::string_view Folder, rtl::TStringList& Files, FolderWalk& Walk) const {
  // An empty base (no shell folder, no sub-folder) stays empty, as the top of the search
  // takes it; every folder below it gets its "\".
  const std::string base = WithBackslash(Folder);
  const std::string identity = HostIdentity(base);
  // Walk holds the real places of the folders being scanned above this one. Meeting one again
  // means a link leads back up, and going on would recurse in a loop. An empty identity cannot be
  // compared and is let through.
  if (!identity.empty() && std::find(Walk.begin(), Walk.end(), identity) != Walk.end()) return;
  Walk.push_back(identity);
  rtl::TSearchRec found;
  for (int result = rtl::FindFirst(base + "*.*", rtl::faAnyFile, found); result == 0; result = rtl::FindNext(found)) {
    if ((found.Attr & rtl::faDirectory) != 0) {
      if (found.Name != "." && found.Name != "..") ScanFolder(base + found.Name, Files, Walk);
    } else if (rtl::UpperCase(rtl::ExtractFileExt(found.Name)) == ".LNK") {
      Files.Add(base + found.Name);
    }
  }
  rtl::FindClose(found);
  // Taken off on the way out, so a folder reached through two separate branches is scanned both
  // times.
  Walk.pop_back();
}

void TTarvikShortCutList::Clear() { items_.clear(); }

void TTarvikShortCutList::LoadFolder(std::uint8_t FolderType, std::string_view SubFolder) {
  Clear();
  const auto files = GetShortCutFiles(FolderType, SubFolder);
  for (int i = 0; i < files->Count(); ++i) {
    auto item = std::make_unique<TTarvikShortCutItem>(files->Strings(i));
    item->FolderType = FolderType;
    items_.push_back(std::move(item));
  }
}

void TTarvikShortCutList::FindShortCuts(std::uint8_t FolderType, std::string_view SubFolder,
                                        std::string_view TargetFileName) {
  LoadFolder(FolderType, SubFolder);
  const std::string wanted = rtl::UpperCase(TargetFileName);
  // Only the file name of the target counts, in either letter case: "C:\Old\PROG.EXE" stays when
  // "prog.exe" is wanted.
  std::erase_if(items_, [&](const auto& item) { return rtl::UpperCase(rtl::ExtractFileName(item->Path)) != wanted; });
}

}  // namespace vorax::setup
