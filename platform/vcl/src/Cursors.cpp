#include "vcl/Cursors.h"

namespace vcl {

Qt::CursorShape CursorShape(TCursor Cursor) {
  switch (Cursor) {
    case crHourGlass: return Qt::WaitCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crNoDrop: return Qt::ForbiddenCursor;
    case crMultiDrag: return Qt::DragCopyCursor;
    default: return Qt::ArrowCursor;
  }
}

const rtl::TIntegerConsts& CursorIdentifiers() {
  static const rtl::TIntegerConsts identifiers({
      {"crDefault", crDefault},
      {"crHourGlass", crHourGlass},
      {"crDrag", crDrag},
      {"crNoDrop", crNoDrop},
      {"crMultiDrag", crMultiDrag},
  });
  return identifiers;
}

}  // namespace vcl
