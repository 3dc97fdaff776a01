// Cursor identifiers of the class library: a signed 16-bit number, the built-in cursors negative.
#pragma once

#include <cstdint>

#include <Qt>

#include "rtl/TypeInfo.h"

namespace vcl {

using TCursor = std::int16_t;

constexpr TCursor crDefault = 0;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crMultiDrag = -16;

// The Qt shape that shows Cursor; crDefault (and any unknown identifier) is the arrow.
Qt::CursorShape CursorShape(TCursor Cursor);

// The identifiers form resources write for the cursors above ("crDrag", ...).
const rtl::TIntegerConsts& CursorIdentifiers();

}  // namespace vcl
