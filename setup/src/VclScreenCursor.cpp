#include "VclScreenCursor.h"

#include "vcl/Screen.h"

namespace vorax::setup {

// Both layers use the class library's cursor numbers, so the value passes unchanged.
static_assert(crDefault == vcl::crDefault && crHourGlass == vcl::crHourGlass);

TCursor VclScreenCursor::Cursor() const { return vcl::Screen->Cursor(); }

void VclScreenCursor::SetCursor(TCursor cursor) { vcl::Screen->SetCursor(cursor); }

}  // namespace vorax::setup
