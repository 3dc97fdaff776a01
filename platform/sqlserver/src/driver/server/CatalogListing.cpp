/*
 * Answers a table listing request with rows of one fixed shape. ListTables first recognises the
 * three special requests for catalogs, schemas or table types, and otherwise filters the objects
 * of the current database by type and name pattern and sorts what is left. The catalog check and
 * the pattern matcher are also open to other callers.
 */
#include "driver/server/CatalogListing.h"

#include <algorithm>
#include <set>

#include "driver/server/Database.h"
#include "driver/server/DataSourceSettings.h"
#include "driver/Diagnostics.h"
#include "driver/server/ObjectCatalog.h"
#include "driver/server/Server.h"
#include "driver/server/Session.h"
#include "rtl/Cp1250.h"

namespace sqlserver {

namespace {

// MakeRow fills its values in this order, and the sort in ListTables relies on the positions of
// name (2) and type (3).
std::vector<ColumnDescription> TablesColumns() {
  ServerType sysname = MakeType(TypeFamily::NVarChar, 128);
  return {{"TABLE_CAT", sysname, SQL_NULLABLE},
          {"TABLE_SCHEM", sysname, SQL_NULLABLE},
          {"TABLE_NAME", sysname, SQL_NULLABLE},
          {"TABLE_TYPE", MakeType(TypeFamily::VarChar, 32), SQL_NULLABLE},
          {"REMARKS", MakeType(TypeFamily::VarChar, 254), SQL_NULLABLE}};
}

// Any code other than V and S counts as a plain table.
std::string TypeOf(const std::string& xtype) {
  if (xtype == "V") return "VIEW";
  if (xtype == "S") return "SYSTEM TABLE";
  return "TABLE";
}

// "'TABLE','VIEW'" or "TABLE, VIEW" -> {TABLE, VIEW}.
std::set<std::string> RequestedTypes(const std::string& list) {
  std::set<std::string> types;
  for (std::string item : SplitList(list)) {
    // The size test keeps a lone quote from being taken as both the opening and the closing one.
    if (item.size() >= 2 && item.front() == '\'' && item.back() == '\'') item = item.substr(1, item.size() - 2);
    types.insert(rtl::UpperCase(item));
  }
  return types;
}

// A missing argument becomes NULL in the row; REMARKS is NULL in each row.
Row MakeRow(std::optional<std::string> catalog, std::optional<std::string> schema, std::optional<std::string> table,
            std::optional<std::string> type) {
  auto text = [](const std::optional<std::string>& s) { return s ? Value::Text(*s) : Value::Null(); };
  return {text(catalog), text(schema), text(table), text(type), Value::Null()};
}

}  // namespace

// Consumes the pattern from the front and recurses on the rest. "Orders" against "o%s": O matches
// o, then % tries the suffixes of "rders" until, at i = 4, "s" matches "s" and both sides are
// empty.
bool MatchesPattern(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return text.empty();
  if (pattern.front() == '%') {
    // The bound includes the empty suffix, so that a trailing % also matches when no text is left.
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (MatchesPattern(text.substr(i), pattern.substr(1))) return true;
    }
    return false;
  }
  if (text.empty()) return false;
  if (pattern.front() == '_') return MatchesPattern(text.substr(1), pattern.substr(1));
  // Coming after the tests for % and _, this makes an escaped wildcard an ordinary character:
  // "a\_b" matches "a_b" but not "axb". A backslash that ends the pattern stands for itself.
  if (pattern.front() == '\\' && pattern.size() > 1) pattern.remove_prefix(1);
  return rtl::UpperChar(pattern.front()) == rtl::UpperChar(text.front()) &&
         MatchesPattern(text.substr(1), pattern.substr(1));
}

// A missing or empty catalog means the current database. The name is compared whole, not as a
// pattern, so "%" gets no special treatment here.
void CheckCatalog(const Session& session, const std::optional<std::string>& catalog) {
  if (catalog && !catalog->empty() && !rtl::AnsiSameText(*catalog, session.CatalogName())) {
    throw ServerError("42000", 15250,
                      "The database name component of the object qualifier must be the name of the current database.");
  }
}

StatementResult ListTables(Session& session, const TablesRequest& r) {
  std::vector<Row> rows;
  auto empty = [](const std::optional<std::string>& s) { return !s || s->empty(); };

  // The special requests must be handled before CheckCatalog, which would refuse "%" as the name
  // of another database. They apply only while the other name arguments are null or empty.
  if (r.catalog && *r.catalog == "%" && empty(r.schema) && empty(r.table)) {
    for (const std::string& name : session.GetServer()->DatabaseNames()) rows.push_back(MakeRow(name, {}, {}, {}));
    return WholeResult(TablesColumns(), std::move(rows));
  }
  if (r.schema && *r.schema == "%" && empty(r.catalog) && empty(r.table)) {
    rows.push_back(MakeRow({}, std::string(kSchemaName), {}, {}));
    return WholeResult(TablesColumns(), std::move(rows));
  }
  if (r.tableTypes && *r.tableTypes == "%" && empty(r.catalog) && empty(r.schema) && empty(r.table)) {
    for (const char* type : {"SYSTEM TABLE", "TABLE", "VIEW"}) rows.push_back(MakeRow({}, {}, {}, std::string(type)));
    return WholeResult(TablesColumns(), std::move(rows));
  }

  CheckCatalog(session, r.catalog);
  const std::string& current = session.CatalogName();
  // A schema pattern that does not fit gives an empty result, not an error as a foreign catalog
  // does.
  if (!empty(r.schema) && !MatchesPattern(kSchemaName, *r.schema)) return WholeResult(TablesColumns(), {});
  // An empty set means no filter on type. A type that TypeOf never returns simply matches no
  // object.
  std::set<std::string> types = empty(r.tableTypes) ? std::set<std::string>{} : RequestedTypes(*r.tableTypes);
  for (const ObjectInfo& o : ListObjects(session.CurrentDatabase().Handle())) {
    std::string type = TypeOf(o.xtype);
    if (!types.empty() && !types.count(type)) continue;
    if (!empty(r.table) && !MatchesPattern(o.name, *r.table)) continue;
    rows.push_back(MakeRow(current, std::string(kSchemaName), o.name, type));
  }
  // Sorts by type, then by name without regard to case. The byte order of the types puts SYSTEM
  // TABLE before TABLE and TABLE before VIEW.
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    if (a[3].bytes != b[3].bytes) return a[3].bytes < b[3].bytes;
    return rtl::AnsiCompareText(a[2].bytes, b[2].bytes) < 0;
  });
  return WholeResult(TablesColumns(), std::move(rows));
}

}  // namespace sqlserver
