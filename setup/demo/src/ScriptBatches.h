// The batches of a script file, cut by the data layer's own rule, for running the package's
// scripts over plain ODBC: the demo brings a database to an old version with them, and the
// tests run every script on the stand-in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorax::setup::demo {

// The text's lines as a string list reads them, cut into batches as ExecuteScript cuts them;
// the empty batches, which it does not execute, are left out. Lines are joined with "\r\n".
std::vector<std::string> ScriptBatches(std::string_view script);

}  // namespace vorax::setup::demo
