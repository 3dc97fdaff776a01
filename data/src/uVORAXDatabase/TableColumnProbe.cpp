#include "uVORAXDatabase/TableColumnProbe.h"

#include <optional>

#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {
namespace {

std::string Caller(int Check) { return "TVORAXDataset.ProcessSQL>" + std::to_string(Check); }

// Text as an SQL string literal: a name with a quote in it stays one literal.
std::string Literal(std::string_view Text) {
  std::string literal = "'";
  for (char c : Text) literal.append(c == '\'' ? "''" : std::string(1, c));
  return literal + "'";
}

// A one-way statement that lives for one question; freed unchecked when a failure leaves early.
class TTemporaryStatement {
 public:
  TTemporaryStatement(SQLHDBC* Connection, int CreateCheck, std::string_view Component) : component_(Component) {
    const ResultCode created = VORAXCreateStatement(Connection, &handle_, 0);
    // A failed creation registers nothing; the destructor must not free a stale value.
    if (created != VORAX_SUCCESS && created != VORAX_SUCCESS_WITH_INFO) handle_ = SQL_NULL_HSTMT;
    CheckVORAXResult(htConnection, Connection, created, Caller(CreateCheck), component_);
  }
  ~TTemporaryStatement() {
    if (handle_ != SQL_NULL_HSTMT) VORAXFreeStatement(handle_);
  }
  TTemporaryStatement(const TTemporaryStatement&) = delete;
  TTemporaryStatement& operator=(const TTemporaryStatement&) = delete;

  SQLHSTMT* Handle() { return &handle_; }
  void Check(ResultCode Result, int Check) {
    CheckVORAXResult(htStatement, &handle_, Result, Caller(Check), component_);
  }
  void Prepare(const std::string& Text, int Check) {
    this->Check(VORAXPrepare(&handle_, Text.c_str(), nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr), Check);
  }
  // Frees the statement; its result is checked only when FreeCheck is given.
  void Free(std::optional<int> FreeCheck) {
    SQLHSTMT freed = handle_;
    handle_ = SQL_NULL_HSTMT;
    const ResultCode result = VORAXFreeStatement(freed);
    if (FreeCheck) CheckVORAXResult(htStatement, &freed, result, Caller(*FreeCheck), component_);
  }

 private:
  SQLHSTMT handle_ = SQL_NULL_HSTMT;
  std::string component_;
};

// The one integer of a one-row query, nothing for NULL. The checks are First to First + 6:
// create, prepare, bind, execute, fetch, close, free.
std::optional<std::int32_t> IntegerQuery(SQLHDBC* Connection, const std::string& Sql, int First,
                                         std::string_view Component) {
  std::int32_t value = 0;
  std::int32_t indicator = SQL_NULL_DATA;
  TTemporaryStatement statement(Connection, First, Component);
  statement.Prepare(Sql, First + 1);
  statement.Check(VORAXBindCol(statement.Handle(), 1, SQL_C_LONG, &value, sizeof value, &indicator), First + 2);
  statement.Check(VORAXExecute(statement.Handle()), First + 3);
  statement.Check(VORAXFetch(statement.Handle(), SQL_FETCH_NEXT, 0), First + 4);
  statement.Check(VORAXCloseCursor(statement.Handle(), VORAX_CLOSE_RELEASE), First + 5);
  statement.Free(First + 6);
  if (indicator == SQL_NULL_DATA) return std::nullopt;
  return value;
}

}  // namespace

TTableColumnProbe ProbeTableColumns(SQLHDBC* Connection, const std::string& ProbeText, std::string_view TableName,
                                    std::string_view Component) {
  TTableColumnProbe result;
  TTemporaryStatement probe(Connection, 7, Component);
  probe.Prepare(ProbeText, 8);
  std::int16_t count = 0;
  probe.Check(VORAXNumResultCols(probe.Handle(), &count), 9);

  const std::string table = Literal(TableName);
  result.HasIdentity =
      IntegerQuery(Connection,
                   "SELECT OBJECTPROPERTY(object_id(" + table + "), 'TableHasIdentity') AS TableHasIdentity", 10,
                   Component) == 1;
  for (std::int16_t n = 1; n <= count; ++n) {
    char name[81] = {};
    std::int16_t nameLength = 0;
    std::int16_t sqlType = 0;
    std::int32_t size = 0;
    std::int16_t digits = 0;
    std::int16_t nullable = 0;
    probe.Check(VORAXDescribeCol(probe.Handle(), n, name, 80, &nameLength, &sqlType, &size, &digits, &nullable), 17);
    // COLUMNPROPERTY is NULL for a name that is not a column of the table.
    const std::optional<std::int32_t> identity = IntegerQuery(
        Connection,
        "SELECT COLUMNPROPERTY(object_id(" + table + "), " + Literal(name) + ", 'IsIdentity') AS IsIdentity", 18,
        Component);
    if (!identity) continue;
    result.Columns.Names.emplace_back(name);
    if (*identity == 1) {
      result.IdentityColumn = n;
      result.Columns.IdentityEntry = static_cast<int>(result.Columns.Names.size()) - 1;
    }
  }
  if (result.HasIdentity && result.IdentityColumn < 0) result.HasIdentity = false;
  probe.Free(std::nullopt);
  return result;
}

}  // namespace vorax
