// How the scroll bar and the keys move the dataset: the grid's rows are a window over the row
// cache, so a request becomes a move of the current record, and the grid follows when the data
// event arrives. The vertical bar shows where the record stands in five steps.
#include <algorithm>

#include "Finally.h"
#include "controls/TVORAXGrid.h"
#include "uVORAXDatabase/TVORAXDataset.h"

namespace vorax {

namespace {

// The bar's range and positions: the beginning of the data, anywhere between, its end.
constexpr int kBarFirst = 0;
constexpr int kBarBefore = 1;
constexpr int kBarBetween = 2;
constexpr int kBarAfter = 3;
constexpr int kBarLast = 4;

}  // namespace

bool TVORAXGrid::AcquireFocus() {
  if (ComponentState().Contains(rtl::csDesigning) || !CanFocus()) return true;
  SetFocus();
  return Focused();
}

void TVORAXGrid::UpdateScrollBar() {
  if (dataset_ == nullptr || !dataset_->GetActive()) return;
  vcl::TScrollInfo wanted;
  wanted.fMask = vcl::SIF_RANGE | vcl::SIF_PAGE | vcl::SIF_POS | vcl::SIF_DISABLENOSCROLL;
  wanted.nMin = kBarFirst;
  wanted.nMax = kBarLast;
  wanted.nPage = 0;
  wanted.nPos = dataset_->Bof() ? kBarFirst : dataset_->Eof() ? kBarLast : kBarBetween;
  vcl::TScrollInfo shown;
  shown.fMask = vcl::SIF_RANGE | vcl::SIF_PAGE | vcl::SIF_POS;
  const bool read = vcl::GetScrollInfo(Handle(), vcl::SB_VERT, shown);
  if (read && shown.nMin == wanted.nMin && shown.nMax == wanted.nMax && shown.nPage == wanted.nPage &&
      shown.nPos == wanted.nPos) {
    return;
  }
  vcl::SetScrollInfo(Handle(), vcl::SB_VERT, wanted, true);
}

void TVORAXGrid::WMVScroll(const vcl::TWMScroll& Scroll) {
  if (!AcquireFocus() || dataset_ == nullptr) return;
  switch (Scroll.ScrollCode) {
    case vcl::SB_LINEUP: dataset_->Prior(); break;
    case vcl::SB_LINEDOWN: dataset_->Next(); break;
    case vcl::SB_PAGEUP: dataset_->MoveBy(-VisibleRowCount()); break;
    case vcl::SB_PAGEDOWN: dataset_->MoveBy(VisibleRowCount()); break;
    case vcl::SB_THUMBPOSITION:
      switch (Scroll.Pos) {
        case kBarFirst: dataset_->First(); break;
        case kBarBefore: dataset_->Prior(); break;
        // Anywhere between: nothing moves, and the bar stays as the user left it.
        case kBarBetween: return;
        case kBarAfter: dataset_->Next(); break;
        case kBarLast: dataset_->Last(); break;
        default: break;
      }
      break;
    case vcl::SB_TOP: dataset_->First(); break;
    case vcl::SB_BOTTOM: dataset_->Last(); break;
    default: break;
  }
  UpdateScrollBar();
}

void TVORAXGrid::KeyDown(vcl::Word& Key, vcl::TShiftState Shift) {
  // OnKeyDown, without the base grid's own navigation.
  vcl::TCustomControl::KeyDown(Key, Shift);
  if (dataset_ == nullptr || !dataset_->GetActive() || !CanGridAcceptKey(Key, Shift)) return;
  BeginUpdate();
  detail::Finally(
      [&] {
        if (!EnableKeyScroll) return;
        switch (Key) {
          case vcl::VK_PRIOR: dataset_->MoveBy(-VisibleRowCount()); break;
          case vcl::VK_NEXT: dataset_->MoveBy(VisibleRowCount()); break;
          case vcl::VK_END: dataset_->Last(); break;
          case vcl::VK_HOME: dataset_->First(); break;
          case vcl::VK_UP: dataset_->Prior(); break;
          case vcl::VK_DOWN: dataset_->Next(); break;
          default: break;
        }
      },
      [&] { EndUpdate(); });
}

void TVORAXGrid::SelectColumn(int Column) {
  Column = std::clamp(Column, FixedCols(), ColCount() - 1);
  if (Column == Col()) return;
  if (!Options().Contains(vcl::goAlwaysShowEditor)) HideEditor();
  SetCol(Column);
}

}  // namespace vorax
