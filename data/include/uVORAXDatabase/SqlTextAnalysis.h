// The line-oriented analysis of a dataset's SQL text: clause lines, the parts from which the
// access library assembles the search statements, the table the text reads, and the column probe
// that asks the server which selected columns belong to that table.
//
// A clause keyword counts only at the start of a line (after its leading blanks, without regard
// to case, as a prefix) and at parenthesis depth 0; parentheses inside single-quoted literals and
// bracketed names do not count. Every text built here for the server keeps the line breaks of the
// SQL text: each line is followed by CR LF, so a "--" comment ends with its line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorax {

// The SQL text, one Windows-1250 string per line.
using TSQLLines = std::vector<std::string>;

// Index (0-based) of the first clause line for Keyword ("FROM", "ORDER BY", ...), -1 when there
// is none.
int FindClauseLine(const TSQLLines& Lines, std::string_view Keyword);

// The whole text as the server receives it: every line followed by CR LF.
std::string StatementText(const TSQLLines& Lines);

struct TSQLClauseParts {
  std::string SelectFrom;     // the lines before the first WHERE ... OPTION line
  std::string WhereClause;    // the WHERE condition without its keyword
  std::string GroupByClause;  // the GROUP BY, HAVING and UNION lines, keywords included
  std::string OrderByList;    // the ORDER BY list without its keyword and without the search field
  std::string Trailer;        // the COMPUTE and OPTION lines to the end of the text
};

// Cuts the text into its parts. Each part ends at the line before the first clause line that
// exists among the keywords that may follow it, in their listed order, or at the last line.
TSQLClauseParts SplitSQLText(const TSQLLines& Lines, std::string_view SearchField);

// The ORDER BY list without the item that names SearchField (a whole item, compared without
// regard to case and brackets, its ASC or DESC going with it). When such an item exists the list
// comes back upper-cased, and a list with no item left is empty; otherwise it is unchanged.
std::string RemoveSearchField(std::string_view OrderByList, std::string_view SearchField);

// The WHERE part of a detail dataset: its own condition and DetailField =? for the master value.
std::string AddMasterDetailCondition(std::string_view WhereClause, std::string_view DetailField);

// The first name after FROM ("FROM dbo.Orders o" gives dbo.Orders); empty without a FROM line.
std::string TableNameOf(const TSQLLines& Lines);

// The select list rewritten as column names of TableName, followed by the lines from the FROM
// line on: "SELECT ID, Name" / "FROM Customers" gives "SELECT [ID],[Name] FROM Customers" (with
// the line breaks). Items qualified with another table are left out. Requires a FROM line.
std::string ColumnProbeText(const TSQLLines& Lines, std::string_view TableName);

}  // namespace vorax
