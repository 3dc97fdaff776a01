// The batches of a script as the demo's own scripts are written: a line "GO" (any letter case)
// ends a batch and empty lines drop out. The demo uses it to bring a database to an old version
// with the package's own scripts before Setup runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorax::setup::demo {

// The non-empty batches of the text, lines joined with "\n" (line ends "\r\n" or "\n").
std::vector<std::string> SplitGoBatches(std::string_view script);

}  // namespace vorax::setup::demo
