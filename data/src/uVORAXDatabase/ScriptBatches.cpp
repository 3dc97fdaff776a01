#include "uVORAXDatabase/ScriptBatches.h"

#include <algorithm>

#include "rtl/Cp1250.h"

namespace vorax {
namespace {

// Lines that never reach a batch: each batch runs under the connection's automatic commit.
bool IsDroppedLine(const std::string& upper) {
  return upper.empty() || upper == "BEGIN TRANSACTION" || upper == "COMMIT" || upper == "GO";
}

}  // namespace

bool TBatchLineTest::IsBatchLine(const std::string& Line) {
  const std::string upper = rtl::AnsiUpperCase(Line);
  const bool result = upper != "GO" || afterQuotedIdentifierOn_ || afterSerializable_;
  afterQuotedIdentifierOn_ = upper == "SET QUOTED_IDENTIFIER ON";
  afterSerializable_ = upper == "SET TRANSACTION ISOLATION LEVEL SERIALIZABLE";
  return result;
}

bool HasBatchSeparator(const std::vector<std::string>& Lines) {
  return std::any_of(Lines.begin(), Lines.end(),
                     [](const std::string& line) { return rtl::AnsiUpperCase(line) == "GO"; });
}

std::vector<std::vector<std::string>> CutScriptBatches(const std::vector<std::string>& Lines,
                                                       const TBatchLinePredicate& IsBatchLine) {
  std::vector<std::vector<std::string>> batches;
  std::size_t i = 0;
  do {
    std::vector<std::string>& batch = batches.emplace_back();
    while (i < Lines.size() && IsBatchLine(Lines[i])) {
      if (!IsDroppedLine(rtl::AnsiUpperCase(Lines[i]))) batch.push_back(Lines[i]);
      ++i;
    }
    // The loop above stops only at a separator: it is consumed.
    if (i < Lines.size()) ++i;
  } while (i < Lines.size());
  return batches;
}

}  // namespace vorax
