// A grid of the tests: it writes "column:row" into every cell as a data grid writes its texts,
// and records what the base grid calls and sends.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "vcl/Grids.h"
#include "vcl/ScrollBars.h"

namespace vcl::testing {

class TTestGrid final : public TCustomGrid {
 public:
  explicit TTestGrid(rtl::TComponent* AOwner) : TCustomGrid(AOwner) {}

  static std::string CellText(int ACol, int ARow) { return std::to_string(ACol) + ":" + std::to_string(ARow); }

  struct DrawnCell {
    int col;
    int row;
    TRect rect;
    TGridDrawState state;
    TFontStyles fontStyle;
  };
  std::vector<DrawnCell> drawn;
  int widthsChanged = 0;
  std::vector<std::pair<int, int>> moves;
  std::vector<TWMScroll> verticalScrolls;
  // Like a data grid, the grid keeps the scroll and size messages from its base.
  bool takeVerticalScrolls = false;
  bool takeSizes = false;
  // What CanGridAcceptKey answers.
  bool acceptKeys = true;

  using TCustomGrid::CalcSizingState;
  using TCustomGrid::InvalidateCell;
  using TCustomGrid::InvalidateCol;
  using TCustomGrid::InvalidateGrid;
  using TCustomGrid::InvalidateRow;

  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_VSCROLL) verticalScrolls.push_back(ScrollMessageParts(Message));
    if ((Message.Msg == WM_VSCROLL && takeVerticalScrolls) || (Message.Msg == WM_SIZE && takeSizes)) return;
    TCustomGrid::WndProc(Message);
  }

 protected:
  void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override {
    drawn.push_back({ACol, ARow, ARect, AState, Canvas()->Font()->Style()});
    Canvas()->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, CellText(ACol, ARow));
  }
  bool CanGridAcceptKey(Word, TShiftState) override { return acceptKeys; }
  void ColWidthsChanged() override { ++widthsChanged; }
  void ColumnMoved(int FromIndex, int ToIndex) override { moves.emplace_back(FromIndex, ToIndex); }
};

}  // namespace vcl::testing
