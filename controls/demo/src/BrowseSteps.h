// What a person does at the browse window, through the real windows' mouse and keys (the class
// library's test input), each step ending once the window has handled what it caused. The demo's
// session and the window's tests take the same steps.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "controls/ufmVORAXGridSetup.h"
#include "ufmBrowse.h"

namespace vorax::browse {

class BrowseSteps {
 public:
  // The window must be shown and active.
  explicit BrowseSteps(TfmBrowse& Window) : window_(Window) {}

  // Clicks the search edit, empties it and types the text (UTF-8).
  void Search(std::string_view Utf8Text);
  // Picks the order of that entry (UTF-8) in the order selector's list.
  void PickOrder(std::string_view Utf8Entry);
  // Clicks the title of the column of that field near its right edge, where a click sorts.
  void ClickTitle(const std::string& FieldName);
  // Clicks the bound edit of that field and types the text (UTF-8) at the end of what it shows.
  void AppendToEdit(TVORAXEdit& Edit, std::string_view Utf8Text);
  // Clicks the navigator's button of that kind.
  void Navigate(TVORAXNavButtonKind Kind);
  // Chooses the column setup from the grid's popup menu and, in the dialog, moves the column of
  // that title (UTF-8) to the hidden list by a double click and presses OK; WhileShown sees the
  // dialog after the move, before OK.
  void HideColumn(std::string_view Utf8Title, const std::function<void(TfmVORAXGridSetup&)>& WhileShown = {});

 private:
  TfmBrowse& window_;
};

// Shows the window and makes it the active one, so that keys reach its focused control.
void ShowActive(TfmBrowse& Window);
// The window's application delivers what is pending: posted data events, paints.
void HandlePending();

}  // namespace vorax::browse
