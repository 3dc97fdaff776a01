#include "uVORAXDatabase/ProcessSQL.h"

#include <utility>

#include "uVORAXConsts.h"
#include "uVORAXDatabase/GeneratedStatements.h"
#include "uVORAXDatabase/TableColumnProbe.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {
namespace {

[[noreturn]] void Refuse(const TProcessSQLInput& Input, std::int32_t Code, int Check) {
  RaiseVORAXErrorFmt(Code, VORAXMessage(Code), Input.Name, "TVORAXDataset.ProcessSQL>" + std::to_string(Check),
                     Input.Name);
}

// The parts of a searchable or detail dataset's text.
void SplitText(const TProcessSQLInput& Input, TProcessedSQL& Result) {
  if (Input.Searchable && Input.SearchField.empty()) Refuse(Input, VORAX_ERR_NO_SEARCH_FIELD, 2);
  if (!Input.IsSelect) Refuse(Input, VORAX_ERR_NOT_SEARCHABLE, 3);
  TSQLClauseParts parts = SplitSQLText(Input.SQL, Input.SearchField);
  Result.SelectFrom = std::move(parts.SelectFrom);
  Result.WhereClause = std::move(parts.WhereClause);
  Result.GroupByClause = std::move(parts.GroupByClause);
  Result.OrderByList = std::move(parts.OrderByList);
  Result.Trailer = std::move(parts.Trailer);
  if (Input.HasMasterSource) {
    if (Input.DetailField.empty()) Refuse(Input, VORAX_ERR_NO_DETAIL_FIELD, 4);
    if (Input.MasterField.empty()) Refuse(Input, VORAX_ERR_NO_MASTER_FIELD, 5);
    Result.WhereClause = AddMasterDetailCondition(Result.WhereClause, Input.DetailField);
  }
}

}  // namespace

void ProcessSQL(const TProcessSQLInput& Input, SQLHDBC* Connection, TProcessedSQL& Result) {
  if (Input.SQL.empty()) Refuse(Input, VORAX_ERR_NO_SQL, 1);
  if (Input.Searchable || Input.HasMasterSource) {
    SplitText(Input, Result);
  } else {
    Result.SelectFrom = StatementText(Input.SQL);
  }

  const bool probesColumns = Input.Insertable || Input.Updatable;
  if (!probesColumns && !Input.Deletable) return;
  if (FindClauseLine(Input.SQL, "FROM") < 0) Refuse(Input, VORAX_ERR_NO_FROM, 6);
  Result.TableName = TableNameOf(Input.SQL);

  TTableColumnList columns;
  if (probesColumns) {
    TTableColumnProbe probe =
        ProbeTableColumns(Connection, ColumnProbeText(Input.SQL, Result.TableName), Result.TableName, Input.Name);
    Result.HasIdentity = probe.HasIdentity;
    Result.IdentityColumn = probe.IdentityColumn;
    columns = std::move(probe.Columns);
  }
  if (Input.Insertable) Result.InsertText = InsertStatementText(Result.TableName, columns);
  if (Input.Updatable) {
    TUpdateStatement update = UpdateStatementText(Result.TableName, columns, Input.PrimaryKey);
    Result.UpdateText = std::move(update.Text);
    Result.UpdateKeyParam = update.KeyParam;
  }
  if (Input.Deletable) Result.DeleteText = DeleteStatementText(Result.TableName, Input.PrimaryKey);
}

}  // namespace vorax
