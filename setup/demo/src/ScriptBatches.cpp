#include "ScriptBatches.h"

namespace vorax::setup::demo {
namespace {

bool IsGoLine(std::string_view line) {
  return line.size() == 2 && (line[0] == 'G' || line[0] == 'g') && (line[1] == 'O' || line[1] == 'o');
}

}  // namespace

std::vector<std::string> SplitGoBatches(std::string_view script) {
  std::vector<std::string> batches;
  std::string batch;
  const auto endBatch = [&] {
    if (!batch.empty()) batches.push_back(std::move(batch));
    batch.clear();
  };
  while (!script.empty()) {
    const auto end = script.find('\n');
    std::string_view line = script.substr(0, end);
    script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (IsGoLine(line)) {
      endBatch();
    } else if (!line.empty()) {
      if (!batch.empty()) batch += '\n';
      batch += line;
    }
  }
  endBatch();
  return batches;
}

}  // namespace vorax::setup::demo
