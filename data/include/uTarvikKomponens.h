// TTarvikStringList: a string list that reports every change of its lines, first to a change
// hook of its descendant and then to its OnChange event, always after the change is made.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "rtl/Strings.h"

namespace vorax {

class TTarvikStringList;

using TTarvikStringListNotifyEvent = std::function<void(TTarvikStringList* Sender)>;

// What kind of change a notification reports.
enum TTarvikStringListAction : std::uint8_t {
  taAdd = 0,  // Add, and AddStrings once more after its lines
  taClear = 1,
  taDelete = 2,
  taExchange = 3,
  taInsert = 4,
  taPut = 5,  // a line written through Strings(Index, Text) of this class
};

class TTarvikStringList : public rtl::TStringList {
 public:
  TTarvikStringListNotifyEvent OnChange;

  int Add(std::string_view s) override;
  void AddStrings(const rtl::TStrings& strings) override;
  void Clear() override;
  void Delete(int index) override;
  void Exchange(int index1, int index2) override;
  void Insert(int index, std::string_view s) override;

  // The list's own indexed line access: writing reports taPut. A line written through the
  // base class (Put, TStrings::SetStrings) is not reported, nor is sorting.
  std::string Strings(int Index) const { return Get(Index); }
  void SetStrings(int Index, std::string_view Text);

 protected:
  // The descendant's reaction to a change, before OnChange.
  virtual void Changed(std::uint8_t Action) = 0;

 private:
  void DoChange(std::uint8_t Action);
};

}  // namespace vorax
