#include "rtl/FileSearch.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "HostAttributes.h"
#include "rtl/Cp1250.h"
#include "rtl/FileNames.h"
#include "rtl/PathResolver.h"

namespace rtl {

namespace detail {
struct FindState {
  struct Entry {
    std::string name;
    int attributes;
    std::int64_t size;
  };
  std::vector<Entry> entries;
  std::size_t next = 0;
};
}  // namespace detail

namespace {

// Wildcard match without case: "*" any run, "?" any one character.
bool Matches(std::string_view mask, std::string_view name) {
  std::size_t m = 0;
  std::size_t n = 0;
  std::size_t starMask = std::string_view::npos;
  std::size_t starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || UpperChar(mask[m]) == UpperChar(name[n]))) {
      ++m;
      ++n;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

void Fill(TSearchRec& searchRec, const detail::FindState::Entry& entry) {
  searchRec.Name = entry.name;
  searchRec.Attr = entry.attributes;
  searchRec.Size = entry.size;
}

}  // namespace

int FindFirst(std::string_view path, int attributes, TSearchRec& searchRec) {
  FindClose(searchRec);
  const std::string folder = ExtractFilePath(path);
  const std::string mask = ExtractFileName(path);
  const PathResolver& resolver = CurrentPathResolver();
  const std::string hostFolder = resolver.ToHost(folder.empty() ? std::string_view(".") : std::string_view(folder));

  DIR* dir = ::opendir(hostFolder.c_str());
  if (dir == nullptr) return ERROR_PATH_NOT_FOUND;
  searchRec.ExcludeAttr = ~attributes & (faHidden | faSysFile | faVolumeID | faDirectory);
  auto state = std::make_shared<detail::FindState>();
  const bool matchAll = mask == "*.*" || mask == "*";
  const std::string hostPrefix = !hostFolder.empty() && hostFolder.back() == '/' ? hostFolder : hostFolder + "/";
  while (const dirent* d = ::readdir(dir)) {
    const std::string hostName = d->d_name;
    const std::string hostPath = hostPrefix + hostName;
    struct stat st {};
    if (::stat(hostPath.c_str(), &st) != 0 && ::lstat(hostPath.c_str(), &st) != 0) continue;
    const std::string name =
        hostName == "." || hostName == ".." ? hostName : ExtractFileName(resolver.ToWindows(hostPath));
    const int entryAttributes = detail::AttributesOf(st, name);
    if ((entryAttributes & searchRec.ExcludeAttr) != 0) continue;
    if (!matchAll && !Matches(mask, name)) continue;
    state->entries.push_back({name, entryAttributes, S_ISREG(st.st_mode) ? static_cast<std::int64_t>(st.st_size) : 0});
  }
  ::closedir(dir);

  auto rank = [](const std::string& name) { return name == "." ? 0 : name == ".." ? 1 : 2; };
  std::sort(state->entries.begin(), state->entries.end(), [&](const auto& a, const auto& b) {
    if (rank(a.name) != rank(b.name)) return rank(a.name) < rank(b.name);
    const int c = AnsiCompareText(a.name, b.name);
    return c != 0 ? c < 0 : a.name < b.name;
  });
  if (state->entries.empty()) return ERROR_FILE_NOT_FOUND;
  Fill(searchRec, state->entries[0]);
  state->next = 1;
  searchRec.FindHandle = std::move(state);
  return 0;
}

int FindNext(TSearchRec& searchRec) {
  detail::FindState* state = searchRec.FindHandle.get();
  if (state == nullptr || state->next >= state->entries.size()) return ERROR_NO_MORE_FILES;
  Fill(searchRec, state->entries[state->next++]);
  return 0;
}

void FindClose(TSearchRec& searchRec) { searchRec.FindHandle.reset(); }

}  // namespace rtl
