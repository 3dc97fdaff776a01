// The program's resources, compiled into it: bitmaps found by name (TBitmap::LoadFromResourceName)
// and strings found by number (LoadStr). Bitmaps come in through the CMake function
// vcl_add_bitmap_resources (platform/vcl/cmake/BitmapResources.cmake); strings are registered by
// the module that owns them.
#pragma once

#include <string>
#include <string_view>

namespace vcl {

// Makes Text (Windows-1250) the string resource Ident; a later registration replaces it.
void RegisterStringResource(int Ident, std::string_view Text);
// The string resource Ident; empty when there is none.
std::string LoadStr(int Ident);

}  // namespace vcl
