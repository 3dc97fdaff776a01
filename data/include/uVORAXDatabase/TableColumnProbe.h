// The server side of the SQL text analysis: which of the selected columns belong to the table
// the query reads, and which of them is its identity column. Each question runs on a short-lived
// one-way statement of the connection; a statement left by a failure is freed before the error
// leaves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "VoraxOdbc.h"
#include "uVORAXDatabase/GeneratedStatements.h"

namespace vorax {

struct TTableColumnProbe {
  TTableColumnList Columns;
  bool HasIdentity = false;          // the table's identity column is among the probe's columns
  std::int32_t IdentityColumn = -1;  // its 1-based position among the probe's result columns
};

// Prepares ProbeText (never executes it) and asks, for the table and then for each result
// column by the name the server describes, OBJECTPROPERTY 'TableHasIdentity' and COLUMNPROPERTY
// 'IsIdentity'. Connection is the address of the connection handle variable; failed results are
// raised through CheckVORAXResult with the locations "TVORAXDataset.ProcessSQL>7" to ">24" and
// Component as the component's name.
TTableColumnProbe ProbeTableColumns(SQLHDBC* Connection, const std::string& ProbeText, std::string_view TableName,
                                    std::string_view Component);

}  // namespace vorax
