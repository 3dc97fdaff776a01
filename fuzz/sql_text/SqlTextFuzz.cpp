// A dataset's SQL text as the data layer analyses it: the script's batches, the clause lines,
// the parts of the search statements, the table it reads and the column probe. The first line
// of the input names the search field (and the detail field); the rest is the SQL text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Strings.h"
#include "uVORAXDatabase/ScriptBatches.h"
#include "uVORAXDatabase/SqlTextAnalysis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rtl::TStringList text;
  text.SetText(std::string_view(reinterpret_cast<const char*>(data), size));
  vorax::TSQLLines lines;
  for (int i = 0; i < text.Count(); ++i) lines.push_back(text.Strings(i));
  const std::string searchField = lines.empty() ? std::string() : lines.front();
  if (!lines.empty()) lines.erase(lines.begin());

  vorax::HasBatchSeparator(lines);
  vorax::TBatchLineTest batchLines;
  vorax::CutScriptBatches(lines, [&](const std::string& line) { return batchLines.IsBatchLine(line); });

  vorax::StatementText(lines);
  const vorax::TSQLClauseParts parts = vorax::SplitSQLText(lines, searchField);
  vorax::RemoveSearchField(parts.OrderByList, searchField);
  vorax::AddMasterDetailCondition(parts.WhereClause, searchField);
  if (vorax::FindClauseLine(lines, "FROM") >= 0) vorax::ColumnProbeText(lines, vorax::TableNameOf(lines));
  return 0;
}
