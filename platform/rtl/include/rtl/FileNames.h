// Windows-form file names: "\" and ":" end the folder part.
#pragma once

#include <string>
#include <string_view>

namespace rtl {

// The folder part, up to and including the last "\" or ":".
std::string ExtractFilePath(std::string_view fileName);
// What follows the folder part.
std::string ExtractFileName(std::string_view fileName);
// The extension with its ".", or empty; a "." inside the folder part does not count.
std::string ExtractFileExt(std::string_view fileName);
// The text with a "\" at its end (an empty text becomes "\").
std::string IncludeTrailingBackslash(std::string_view path);

}  // namespace rtl
