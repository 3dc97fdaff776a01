// TStrings and TStringList: lists of Windows-1250 lines, each with a non-owning object slot.
//
// The change points are Add, Insert, Delete, Clear, Exchange and Put (the indexed setter):
// every operation that changes the lines is one of them or is built on them, so a
// descendant that overrides them sees each change:
//   - AddStrings appends line by line through Add (and stores each object with PutObject);
//   - Assign is Clear, then AddStrings;
//   - SetText, LoadFromStream and LoadFromFile are Clear, then Add for each line;
//   - SetValues goes through Add, Put or Delete.
// TStringList implements each change point on its own storage; none of them calls another
// change point, so a descendant sees one call per change. Sorting is not a change point.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rtl {

class TObject;
class TStream;

class TStrings {
 public:
  TStrings() = default;
  TStrings(const TStrings&) = delete;
  TStrings& operator=(const TStrings&) = delete;
  virtual ~TStrings() = default;

  virtual int Count() const = 0;
  // Index errors raise EListError.
  virtual std::string Get(int index) const = 0;
  virtual TObject* GetObject(int index) const = 0;
  virtual void PutObject(int index, TObject* object) = 0;

  // The change points.
  virtual int Add(std::string_view s) = 0;  // returns the index of the new line
  virtual void Clear() = 0;
  virtual void Delete(int index) = 0;
  virtual void Exchange(int index1, int index2) = 0;
  virtual void Insert(int index, std::string_view s) = 0;
  virtual void Put(int index, std::string_view s) = 0;

  std::string Strings(int index) const { return Get(index); }
  void SetStrings(int index, std::string_view s) { Put(index, s); }
  TObject* Objects(int index) const { return GetObject(index); }
  void SetObjects(int index, TObject* object) { PutObject(index, object); }

  int AddObject(std::string_view s, TObject* object);
  void InsertObject(int index, std::string_view s, TObject* object);
  // Appends the lines of another list with their objects.
  virtual void AddStrings(const TStrings& strings);
  // Makes this list a copy of source (lines and objects).
  void Assign(const TStrings& source);

  // Every line followed by CR LF.
  std::string Text() const;
  // Splits at CR LF, LF or CR; every other byte (a zero byte too) stays in its line.
  void SetText(std::string_view text);
  // Reads from the stream's position to its end.
  void LoadFromStream(TStream& stream);
  void SaveToStream(TStream& stream) const;
  void LoadFromFile(std::string_view fileName);
  void SaveToFile(std::string_view fileName) const;

  // Lines of the form name=value.
  std::string Names(int index) const;
  std::string Values(std::string_view name) const;
  // An empty value removes the line of that name.
  void SetValues(std::string_view name, std::string_view value);
  int IndexOfName(std::string_view name) const;

  // -1 when no line equals s (compared by CompareStrings).
  virtual int IndexOf(std::string_view s) const;

 protected:
  // Case-insensitive under the code-page tables unless a descendant says otherwise.
  virtual int CompareStrings(std::string_view a, std::string_view b) const;
  [[noreturn]] static void ListIndexError(int index);
};

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
 public:
  TStringList() = default;

  int Count() const override { return static_cast<int>(items_.size()); }
  std::string Get(int index) const override;
  TObject* GetObject(int index) const override;
  void PutObject(int index, TObject* object) override;

  // On a sorted list Add inserts at the sorted place and applies Duplicates;
  // Insert and Put raise EListError there.
  int Add(std::string_view s) override;
  void Clear() override;
  void Delete(int index) override;
  void Exchange(int index1, int index2) override;
  void Insert(int index, std::string_view s) override;
  void Put(int index, std::string_view s) override;

  int IndexOf(std::string_view s) const override;
  // Binary search of a sorted list: true when found; index is the match or the insertion place.
  bool Find(std::string_view s, int& index) const;
  // Orders the lines (stable); no change point is called.
  void Sort();

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates duplicates) { duplicates_ = duplicates; }
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool caseSensitive);

 protected:
  int CompareStrings(std::string_view a, std::string_view b) const override;

 private:
  struct Item {
    std::string text;
    TObject* object = nullptr;
  };
  void CheckIndex(int index) const;
  void SortItems();

  std::vector<Item> items_;
  bool sorted_ = false;
  TDuplicates duplicates_ = TDuplicates::dupIgnore;
  bool caseSensitive_ = false;
};

}  // namespace rtl
