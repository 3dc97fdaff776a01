// Cursor identifiers of the class library: a signed 16-bit number, the built-in cursors negative.
#pragma once

#include <cstdint>

#include <Qt>

namespace vcl {

using TCursor = std::int16_t;

constexpr TCursor crDefault = 0;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crMultiDrag = -16;

// The Qt shape that shows Cursor; crDefault (and any unknown identifier) is the arrow.
Qt::CursorShape CursorShape(TCursor Cursor);

}  // namespace vcl
