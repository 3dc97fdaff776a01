// The screen's cursor as the wait-cursor routines see it. The GUI layer installs the screen
// cursor that shows itself; until then a plain one keeps the value and shows nothing, so the
// data layer runs without a GUI.
#pragma once

#include <cstdint>
#include <memory>

namespace vorax {

// Cursor identifiers of the GUI class library.
using TCursor = std::int16_t;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crHourGlass = -11;

class TScreenCursor {
 public:
  virtual ~TScreenCursor() = default;
  virtual TCursor Cursor() const = 0;
  virtual void SetCursor(TCursor cursor) = 0;
};

// The screen cursor in force; never null.
TScreenCursor& ScreenCursor();
// Installs a screen cursor and returns the previous one (null means the plain one), so that
// tests and the GUI layer can put it back.
std::shared_ptr<TScreenCursor> SetScreenCursor(std::shared_ptr<TScreenCursor> cursor);

}  // namespace vorax
