// The column probe: the select list written as column names of the table, so that the server's
// description of the probe's result names the selected columns.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "SqlWords.h"
#include "rtl/Cp1250.h"
#include "rtl/StringUtils.h"
#include "uVORAXDatabase/SqlTextAnalysis.h"

namespace vorax {
namespace {

// Text without the first whole word Word (any case) and the blank right after it.
std::string RemoveWord(std::string_view Text, std::string_view Word) {
  std::string text(Text);
  const std::size_t at = sqlwords::FindWord(text, Word);
  if (at == std::string::npos) return text;
  std::size_t length = Word.size();
  if (at + length < text.size() && text[at + length] == ' ') ++length;
  return text.erase(at, length);
}

std::vector<std::string> ItemsAtCommas(std::string_view Line) {
  std::vector<std::string> items;
  std::size_t from = 0;
  for (std::size_t comma = Line.find(','); comma != std::string_view::npos; comma = Line.find(',', from)) {
    items.emplace_back(Line.substr(from, comma - from));
    from = comma + 1;
  }
  items.emplace_back(Line.substr(from));
  return items;
}

// Appends one trimmed, non-empty select item as a column name of TableName; an item qualified
// with another name is left out.
void AppendItem(std::string& Probe, std::string Item, std::string_view TableName) {
  std::string qualifier;
  const std::size_t firstDot = Item.find('.');
  if (firstDot != std::string::npos) {
    if (!rtl::AnsiSameText(Item.substr(0, firstDot), TableName)) return;
    // The segment right before the last "." qualifies the column: T. for both T.Col and dbo.T.Col.
    const std::size_t lastDot = Item.rfind('.');
    const std::size_t dotBefore = lastDot == firstDot ? std::string::npos : Item.rfind('.', lastDot - 1);
    const std::size_t start = dotBefore == std::string::npos ? 0 : dotBefore + 1;
    qualifier = Item.substr(start, lastDot + 1 - start);
    Item.erase(0, lastDot + 1);
  }
  if (Item.starts_with("[")) {
    Probe.append(Item).append(",");
  } else if (Item == "*" || Item.find_first_of(" (") != std::string::npos) {
    Probe.append(qualifier).append(Item).append(",");
  } else {
    Probe.append(qualifier).append("[").append(Item).append("],");
  }
}

}  // namespace

std::string ColumnProbeText(const TSQLLines& Lines, std::string_view TableName) {
  const int fromLine = FindClauseLine(Lines, "FROM");
  std::string probe = "SELECT ";
  for (int n = 0; n < fromLine; ++n) {
    const std::string line = rtl::TrimLeft(Lines[n]);
    if (line.find(',') == std::string::npos) {
      // The line break stays, so that a comment on this line ends with it.
      probe.append(RemoveWord(rtl::AnsiUpperCase(line), "SELECT")).append("\r\n");
      continue;
    }
    std::vector<std::string> items = ItemsAtCommas(line);
    for (std::size_t k = 0; k < items.size(); ++k) {
      std::string item = std::move(items[k]);
      if (k + 1 < items.size()) {
        item = RemoveWord(item, "SELECT");
        if (sqlwords::FindWord(item, "DISTINCT") != std::string::npos) {
          probe.append("DISTINCT ");
          item = RemoveWord(item, "DISTINCT");
        }
      }
      item = rtl::Trim(item);
      if (!item.empty()) AppendItem(probe, std::move(item), TableName);
    }
  }
  if (probe.ends_with(",")) probe.back() = ' ';
  return probe + StatementText(TSQLLines(Lines.begin() + fromLine, Lines.end()));
}

}  // namespace vorax
