/*
 * Implements a list of strings with an object pointer beside each. TStrings builds its bulk, text,
 * stream and name=value operations on primitives such as Get, Add and Put, and TStringList
 * supplies those over a vector. When sorted, the list is kept in CompareStrings order, because
 * Find searches it by halves; Add then chooses the position, while Insert and Put are refused.
 */
#include "rtl/Strings.h"

#include <algorithm>

#include "rtl/Cp1250.h"
#include "rtl/Exceptions.h"
#include "rtl/FileStream.h"

namespace rtl {

// ---- TStrings ----

int TStrings::AddObject(std::string_view s, TObject* object) {
  // A sorted list picks the index itself. When it ignores a duplicate, Add returns the index of
  // the existing line, whose object is then replaced.
  const int index = Add(s);
  PutObject(index, object);
  return index;
}

void TStrings::InsertObject(int index, std::string_view s, TObject* object) {
  Insert(index, s);
  PutObject(index, object);
}

void TStrings::AddStrings(const TStrings& strings) {
  // Copied first, so that a list can append itself.
  const int count = strings.Count();
  std::vector<std::pair<std::string, TObject*>> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) lines.emplace_back(strings.Get(i), strings.GetObject(i));
  // Goes through AddObject, so this list's own sorting and duplicate rules apply to the copied
  // lines.
  for (const auto& [text, object] : lines) AddObject(text, object);
}

void TStrings::Assign(const TStrings& source) {
  // Clear would otherwise empty the source before it is copied.
  if (&source == this) return;
  Clear();
  AddStrings(source);
}

std::string TStrings::Text() const {
  std::string text;
  for (int i = 0; i < Count(); ++i) {
    text += Get(i);
    // The last line gets a break too, so a list with one empty line differs from an empty list.
    text += "\r\n";
  }
  return text;
}

// CR LF, CR alone and LF alone each end one line. A break at the end of the text adds no empty
// line, but an empty line in the middle is kept: a, CR LF, CR LF, b gives three lines.
void TStrings::SetText(std::string_view text) {
  Clear();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    Add(text.substr(start, end - start));
    start = end;
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
}

// Reads from the current position to the end, not the whole stream.
void TStrings::LoadFromStream(TStream& stream) {
  const std::int64_t size = stream.Size() - stream.Position();
  // A position beyond the end would give a negative size, which must not reach the unsigned
  // conversion.
  std::string text(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)), '\0');
  const std::int64_t read = stream.Read(text.data(), static_cast<std::int64_t>(text.size()));
  // Cuts off the zero bytes that remain when fewer bytes arrive than were asked for.
  text.resize(static_cast<std::size_t>(read));
  SetText(text);
}

void TStrings::SaveToStream(TStream& stream) const {
  const std::string text = Text();
  if (stream.Write(text.data(), static_cast<std::int64_t>(text.size())) != static_cast<std::int64_t>(text.size())) {
    throw EInOutError("Stream write error");
  }
}

void TStrings::LoadFromFile(std::string_view fileName) {
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream);
}

void TStrings::SaveToFile(std::string_view fileName) const {
  TFileStream stream(fileName, fmCreate);
  SaveToStream(stream);
}

// The part before the first equals sign; a line without one gives an empty name.
std::string TStrings::Names(int index) const {
  const std::string line = Get(index);
  const std::size_t eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

int TStrings::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string line = Get(i);
    const std::size_t eq = line.find('=');
    // Lines without an equals sign are passed over, even when their whole text equals the name.
    if (eq != std::string::npos && CompareStrings(std::string_view(line).substr(0, eq), name) == 0) return i;
  }
  return -1;
}

std::string TStrings::Values(std::string_view name) const {
  const int index = IndexOfName(name);
  if (index < 0) return {};
  const std::string line = Get(index);
  // IndexOfName only returns lines that contain an equals sign, so find succeeds here. The value
  // may contain further ones: a=b=c gives b=c.
  return line.substr(line.find('=') + 1);
}

// An empty value deletes the line; Values returns an empty string for a missing name as well. On a
// sorted TStringList a new name can be added, but changing an existing one throws, because Put is
// refused there.
void TStrings::SetValues(std::string_view name, std::string_view value) {
  const int index = IndexOfName(name);
  if (value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  std::string line(name);
  line += '=';
  line += value;
  if (index < 0) {
    Add(line);
  } else {
    Put(index, line);
  }
}

int TStrings::IndexOf(std::string_view s) const {
  for (int i = 0; i < Count(); ++i) {
    if (CompareStrings(Get(i), s) == 0) return i;
  }
  return -1;
}

int TStrings::CompareStrings(std::string_view a, std::string_view b) const { return AnsiCompareText(a, b); }

void TStrings::ListIndexError(int index) {
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

// ---- TStringList ----

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) ListIndexError(index);
}

std::string TStringList::Get(int index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)].text;
}

TObject* TStringList::GetObject(int index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)].object;
}

void TStringList::PutObject(int index, TObject* object) {
  CheckIndex(index);
  items_[static_cast<std::size_t>(index)].object = object;
}

// Unsorted, the line goes to the end. Sorted, Find sets index to the matching line or to the place
// that keeps the order; a duplicate is then ignored, refused or inserted, as duplicates_ says.
int TStringList::Add(std::string_view s) {
  int index = Count();
  if (sorted_ && Find(s, index)) {
    if (duplicates_ == TDuplicates::dupIgnore) return index;
    if (duplicates_ == TDuplicates::dupError) throw EListError("String list does not allow duplicates");
  }
  items_.insert(items_.begin() + index, Item{std::string(s), nullptr});
  return index;
}

// The list does not own the attached objects: removing lines drops the pointers and deletes
// nothing.
void TStringList::Clear() { items_.clear(); }

void TStringList::Delete(int index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
}

void TStringList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  std::swap(items_[static_cast<std::size_t>(index1)], items_[static_cast<std::size_t>(index2)]);
}

void TStringList::Insert(int index, std::string_view s) {
  // A position chosen by the caller could break the order that Find depends on.
  if (sorted_) throw EListError("Operation not allowed on sorted string list");
  // An index equal to Count() is allowed and appends.
  if (index < 0 || index > Count()) ListIndexError(index);
  items_.insert(items_.begin() + index, Item{std::string(s), nullptr});
}

void TStringList::Put(int index, std::string_view s) {
  if (sorted_) throw EListError("Operation not allowed on sorted string list");
  CheckIndex(index);
  items_[static_cast<std::size_t>(index)].text = s;
}

int TStringList::IndexOf(std::string_view s) const {
  if (!sorted_) return TStrings::IndexOf(s);
  int index = 0;
  return Find(s, index) ? index : -1;
}

// Binary search, valid only while the items are in CompareStrings order. On success index is a
// matching line; otherwise it is the place where s would have to be inserted.
bool TStringList::Find(std::string_view s, int& index) const {
  int low = 0;
  int high = Count() - 1;
  bool found = false;
  while (low <= high) {
    const int middle = low + (high - low) / 2;
    const int c = CompareStrings(items_[static_cast<std::size_t>(middle)].text, s);
    if (c < 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
      if (c == 0) {
        // With dupAccept the search goes on to the left and ends at the first equal line;
        // otherwise it stops at the line it hit. Searching b in a, b, b, b, c gives index 1 in the
        // first case and 2 in the second.
        found = true;
        // The first of equal lines, except where duplicates are accepted anyway.
        if (duplicates_ != TDuplicates::dupAccept) low = middle;
      }
    }
  }
  index = low;
  return found;
}

// The stable sort leaves lines that compare equal in their previous order, for example A and a
// when case is ignored.
void TStringList::SortItems() {
  std::stable_sort(items_.begin(), items_.end(),
                   [this](const Item& a, const Item& b) { return CompareStrings(a.text, b.text) < 0; });
}

void TStringList::Sort() {
  if (!sorted_) SortItems();
}

// Switching sorting on orders the lines already there but does not remove duplicates among them.
// Switching it off leaves the order as it is.
void TStringList::SetSorted(bool sorted) {
  if (sorted && !sorted_) SortItems();
  sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
  if (caseSensitive == caseSensitive_) return;
  caseSensitive_ = caseSensitive;
  // The order depends on the comparison, so a sorted list is ordered again.
  if (sorted_) SortItems();
}

int TStringList::CompareStrings(std::string_view a, std::string_view b) const {
  return caseSensitive_ ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

}  // namespace rtl
