// Scripts of batches: lines "GO" (in any letter case) separate the batches that ExecuteScript
// runs one after the other. A "GO" right after "SET QUOTED_IDENTIFIER ON" or "SET TRANSACTION
// ISOLATION LEVEL SERIALIZABLE" does not end its batch, so that setting reaches the statement
// it was written for. Lines are compared whole after code-page-aware upper-casing, never
// trimmed, and handed on unchanged.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vorax {

// The batch-line test with the memory of the line tested before.
class TBatchLineTest {
 public:
  // True unless Line is a "GO" that ends the batch; every tested line, separators included,
  // becomes the line before for the next call.
  bool IsBatchLine(const std::string& Line);

 private:
  bool afterQuotedIdentifierOn_ = false;
  bool afterSerializable_ = false;
};

using TBatchLinePredicate = std::function<bool(const std::string& Line)>;

// Some line is "GO": the text is a script of batches.
bool HasBatchSeparator(const std::vector<std::string>& Lines);

// The batches of a script in their order, one per round of the run, empty ones included. Each
// holds the lines that go to the dataset: empty lines, "BEGIN TRANSACTION", "COMMIT" and the
// "GO" lines that did not end a batch are left out. IsBatchLine is asked about each line once,
// in order, and answers False only for a "GO" line.
std::vector<std::vector<std::string>> CutScriptBatches(const std::vector<std::string>& Lines,
                                                       const TBatchLinePredicate& IsBatchLine);

}  // namespace vorax
