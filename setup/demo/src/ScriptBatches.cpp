/*
 * Splits the text into lines, has the data layer's CutScriptBatches group them, and joins each
 * group again, so the separator rule is not repeated here.
 */
#include "ScriptBatches.h"

#include "rtl/Strings.h"
#include "uVORAXDatabase/ScriptBatches.h"

namespace vorax::setup::demo {

std::vector<std::string> ScriptBatches(std::string_view script) {
  rtl::TStringList list;
  list.SetText(script);
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
  vorax::TBatchLineTest test;
  std::vector<std::string> batches;
  for (const auto& batch :
       vorax::CutScriptBatches(lines, [&test](const std::string& line) { return test.IsBatchLine(line); })) {
    // Separators in a row leave empty groups: "GO", "GO", "SELECT 1" gives one batch.
    if (batch.empty()) continue;
    std::string text;
    for (const std::string& line : batch) text += (text.empty() ? "" : "\r\n") + line;
    batches.push_back(std::move(text));
  }
  return batches;
}

}  // namespace vorax::setup::demo
