// Drag and drop between controls, as the class library does it: a drag starts on a control
// (by itself with DragMode dmAutomatic, or through BeginDrag), every control under the mouse is
// asked whether it accepts the drag (OnDragOver), the one under the mouse when it is released
// gets the drop (OnDragDrop), and the source hears that the drag ended (OnEndDrag).
#pragma once

#include <functional>

#include "rtl/Persistent.h"
#include "rtl/TypeInfo.h"

namespace vcl {

enum TDragMode : unsigned char { dmManual, dmAutomatic };

enum TDragState : unsigned char { dsDragEnter, dsDragLeave, dsDragMove };

// What OnStartDrag may hand over in place of the dragged control: the targets then see it as
// the Source. It stays its creator's to free.
class TDragObject : public rtl::TObject {};

using TStartDragEvent = std::function<void(rtl::TObject* Sender, TDragObject*& DragObject)>;
// X and Y are client coordinates of the target (Sender); Accept starts True.
using TDragOverEvent =
    std::function<void(rtl::TObject* Sender, rtl::TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(rtl::TObject* Sender, rtl::TObject* Source, int X, int Y)>;
// Target is null when the drag ended without a drop.
using TEndDragEvent = std::function<void(rtl::TObject* Sender, rtl::TObject* Target, int X, int Y)>;

// How far the mouse moves, in pixels, before a drag that waits for it starts.
constexpr int DragThreshold = 5;

}  // namespace vcl

template <>
const rtl::TEnumInfo& rtl::EnumInfo<vcl::TDragMode>();
