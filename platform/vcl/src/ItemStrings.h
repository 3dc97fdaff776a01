// The Items of a list box or a combo box: a string list, with an object for each line, whose every
// change shows in the box's widget at once.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "rtl/Strings.h"

namespace vcl::detail {

class ItemStrings final : public rtl::TStringList {
 public:
  // What the widget does for each change of the lines.
  struct View {
    std::function<void(int Index, const std::string& Text)> Insert;
    std::function<void(int Index)> Remove;
    std::function<void(int Index, const std::string& Text)> Rename;
    std::function<void()> Clear;
  };

  explicit ItemStrings(View Widget) : view_(std::move(Widget)) {}

  // A sorted list adds at the line's place.
  int Add(std::string_view s) override;
  void Clear() override;
  void Delete(int index) override;
  void Exchange(int index1, int index2) override;
  void Insert(int index, std::string_view s) override;
  void Put(int index, std::string_view s) override;

  // Orders the lines, or stops keeping them ordered, and shows them again.
  void SetSortedAndShow(bool Value);

 private:
  View view_;
};

}  // namespace vcl::detail
