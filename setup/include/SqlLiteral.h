// Texts that the program puts between single quotes in the SQL it builds (a bulk file's path,
// a version text).
#pragma once

#include <string>
#include <string_view>

namespace vorax::setup {

// The text with every single quote doubled, so that it stays one string literal.
std::string SqlStringContent(std::string_view text);

}  // namespace vorax::setup
