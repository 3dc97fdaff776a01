#include "vcl/Cursors.h"

namespace vcl {

Qt::CursorShape CursorShape(TCursor Cursor) {
  switch (Cursor) {
    case crHourGlass: return Qt::WaitCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crMultiDrag: return Qt::DragCopyCursor;
    default: return Qt::ArrowCursor;
  }
}

}  // namespace vcl
