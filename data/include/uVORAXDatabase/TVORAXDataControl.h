// TVORAXDataControl: what a data-aware control shows the dataset it registers with. The dataset
// tells its controls about its changes with window messages to their windows, and treats them
// by kind: only search edits and index selectors hear that the search field changed, only
// navigators hear of a move that did not happen, and grids are left out of the immediate
// repaint. A control derived from one of these kinds keeps its kind.
#pragma once

#include "win/WindowMessages.h"

namespace vorax {

// The dataset's messages to its controls.
inline constexpr win::UINT WM_VORAX_DATAEVENT = win::WM_USER + 300;
inline constexpr win::UINT WM_VORAX_FIELDSCHANGED = win::WM_USER + 301;
inline constexpr win::UINT WM_VORAX_SEARCHFIELDCHANGED = win::WM_USER + 302;
inline constexpr win::UINT WM_VORAX_DATASETDESTROYED = win::WM_USER + 303;

// Event codes of WM_VORAX_DATAEVENT.
inline constexpr int deRecordMoved = 1;    // the current row moved, or the rows must be shown again
inline constexpr int deFieldChanged = 2;   // a field's value changed (lParam its name, or 0 for all)
inline constexpr int deDatasetOpened = 3;  // the dataset was opened
inline constexpr int deDatasetClosed = 4;  // the dataset was closed
inline constexpr int deRecordRefresh = 5;  // the rows must be shown again (no operation sends it)
inline constexpr int deRecordPosted = 6;   // an inserted row was posted
inline constexpr int deRepaint = 7;        // repaint at once (no operation sends it)

enum class TVORAXControlKind { Other, Edit, SearchEdit, Navigator, IndexChange, Grid };

class TVORAXDataControl {
 public:
  virtual ~TVORAXDataControl() = default;
  // The control's window; asking for it creates it when the control has none yet.
  virtual win::HWND DataWindow() = 0;
  virtual TVORAXControlKind DataControlKind() const = 0;
  // Repaints the control at once.
  virtual void RefreshControl() = 0;
  // The control has the input focus. Post asks a focused bound edit to write the text typed
  // into it (UpdateData) before the row is written.
  virtual bool Focused() const { return false; }
  virtual void UpdateData() {}
};

}  // namespace vorax
