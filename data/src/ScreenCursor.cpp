/*
 * Gives callers one cursor object to read and set: the installed one, or else a fallback that
 * merely remembers the value. SetScreenCursor returns the object it replaces, so a caller can put
 * it back later.
 */
#include "ScreenCursor.h"

namespace vorax {
namespace {

// Keeps the cursor value where no GUI shows one.
class PlainScreenCursor final : public TScreenCursor {
 public:
  TCursor Cursor() const override { return cursor_; }
  void SetCursor(TCursor cursor) override { cursor_ = cursor; }

 private:
  TCursor cursor_ = crDefault;
};

std::shared_ptr<TScreenCursor>& InstalledCursor() {
  static std::shared_ptr<TScreenCursor> installed;
  return installed;
}

TScreenCursor& PlainCursor() {
  static PlainScreenCursor plain;
  return plain;
}

}  // namespace

TScreenCursor& ScreenCursor() {
  const auto& installed = InstalledCursor();
  return installed ? *installed : PlainCursor();
}

// A null cursor brings the fallback into use again, still holding the value it was last given.
std::shared_ptr<TScreenCursor> SetScreenCursor(std::shared_ptr<TScreenCursor> cursor) {
  auto previous = std::move(InstalledCursor());
  InstalledCursor() = std::move(cursor);
  return previous;
}

}  // namespace vorax
