/*
 * Tells applications what the driver and its server can do, from fixed tables apart from a few
 * values read from the connection. GetInfo maps each information type to a text, a 16-bit or a
 * 32-bit number and writes it through one helper per shape. GetFunctions answers from the single
 * list kFunctions, either for one function or as a whole map. The answers are promises that
 * applications act on, so they must change together with the behaviour they describe.
 */
#include "driver/odbc/DriverInfo.h"

#include <algorithm>
#include <string>

#include "driver/odbc/Connection.h"
#include "driver/odbc/OdbcText.h"
#include "driver/server/Session.h"

namespace sqlserver {

namespace {

// The functions the driver implements; the driver manager provides the others.
constexpr SQLUSMALLINT kFunctions[] = {
    SQL_API_SQLALLOCHANDLE,    SQL_API_SQLFREEHANDLE,     SQL_API_SQLFREESTMT,      SQL_API_SQLSETENVATTR,
    SQL_API_SQLGETENVATTR,     SQL_API_SQLCONNECT,        SQL_API_SQLDRIVERCONNECT, SQL_API_SQLDISCONNECT,
    SQL_API_SQLSETCONNECTATTR, SQL_API_SQLGETCONNECTATTR, SQL_API_SQLGETINFO,       SQL_API_SQLGETFUNCTIONS,
    SQL_API_SQLSETSTMTATTR,    SQL_API_SQLGETSTMTATTR,    SQL_API_SQLPREPARE,       SQL_API_SQLEXECUTE,
    SQL_API_SQLEXECDIRECT,     SQL_API_SQLNUMRESULTCOLS,  SQL_API_SQLDESCRIBECOL,   SQL_API_SQLCOLATTRIBUTE,
    SQL_API_SQLBINDCOL,        SQL_API_SQLFETCH,          SQL_API_SQLFETCHSCROLL,   SQL_API_SQLGETDATA,
    SQL_API_SQLCLOSECURSOR,    SQL_API_SQLROWCOUNT,       SQL_API_SQLNUMPARAMS,     SQL_API_SQLDESCRIBEPARAM,
    SQL_API_SQLBINDPARAMETER,  SQL_API_SQLPARAMDATA,      SQL_API_SQLPUTDATA,       SQL_API_SQLMORERESULTS,
    SQL_API_SQLTABLES,         SQL_API_SQLCOLUMNS,        SQL_API_SQLPRIMARYKEYS,   SQL_API_SQLSTATISTICS,
    SQL_API_SQLSPECIALCOLUMNS, SQL_API_SQLENDTRAN,        SQL_API_SQLGETDIAGREC,    SQL_API_SQLGETDIAGFIELD,
    SQL_API_SQLCANCEL,         SQL_API_SQLNATIVESQL,
};

// Writes sizeof(T) bytes and reports that size; bufferLength plays no part for numbers. Either
// pointer may be null.
template <typename T>
SQLRETURN Number(SQLPOINTER value, SQLSMALLINT* length, T number) {
  if (value != nullptr) *static_cast<T*>(value) = number;
  if (length != nullptr) *length = sizeof(T);
  return SQL_SUCCESS;
}

}  // namespace

SQLRETURN GetInfo(Connection& connection, SQLUSMALLINT infoType, SQLPOINTER value, SQLSMALLINT bufferLength,
                  SQLSMALLINT* length) {
  // The reported length is the full one even when the text is cut: "VORAX" into a 5-byte buffer
  // gives "VORA", length 5 and warning 01004.
  auto text = [&](const std::string& s) {
    if (CopyText(s, value, bufferLength, length)) {
      NoteTruncation(connection.diagnostics);
      return SQL_SUCCESS_WITH_INFO;
    }
    return SQL_SUCCESS;
  };
  // The width must be the one ODBC defines for the type: u32 on a 16-bit item would write two
  // bytes past the application's variable.
  auto u16 = [&](SQLUSMALLINT n) { return Number<SQLUSMALLINT>(value, length, n); };
  auto u32 = [&](SQLUINTEGER n) { return Number<SQLUINTEGER>(value, length, n); };
  // Shared by the static, keyset and dynamic cursors, so all three announce the same fetch
  // directions.
  constexpr SQLUINTEGER kScrollCursor = SQL_CA1_NEXT | SQL_CA1_ABSOLUTE | SQL_CA1_RELATIVE;
  switch (infoType) {
    case SQL_DRIVER_ODBC_VER: return text("03.52");
    case SQL_DRIVER_NAME: return text("libVoraxSqlServer.so");
    case SQL_DRIVER_VER: return text("01.00.0000");
    case SQL_DBMS_NAME: return text("Microsoft SQL Server");
    // Applications may choose their SQL dialect by the product name and this version, so changing
    // either can change the statements they send.
    case SQL_DBMS_VER: return text("08.00.2039");
    case SQL_SERVER_NAME: return text("VORAX");
    // GetSession throws when not connected, so the check turns that case into an empty text.
    case SQL_DATA_SOURCE_NAME: return text(connection.Connected() ? connection.GetSession().DataSourceName() : "");
    // Needs no such check: before connecting, CurrentCatalog returns the catalog requested so far.
    case SQL_DATABASE_NAME: return text(connection.CurrentCatalog());
    case SQL_USER_NAME: return text(connection.Connected() ? connection.GetSession().LoginName() : "");
    case SQL_IDENTIFIER_QUOTE_CHAR: return text("\"");
    case SQL_CATALOG_NAME: return text("Y");
    case SQL_CATALOG_NAME_SEPARATOR: return text(".");
    case SQL_CATALOG_TERM: return text("database");
    case SQL_SCHEMA_TERM: return text("owner");
    case SQL_TABLE_TERM: return text("table");
    // A single backslash. It tells applications how to put a literal "_" or "%" into a name
    // pattern.
    case SQL_SEARCH_PATTERN_ESCAPE: return text("\\");
    case SQL_DATA_SOURCE_READ_ONLY: return text("N");
    case SQL_ACCESSIBLE_TABLES: return text("Y");
    case SQL_COLUMN_ALIAS: return text("Y");
    case SQL_MULT_RESULT_SETS: return text("Y");
    case SQL_NEED_LONG_DATA_LEN: return text("N");
    case SQL_ORDER_BY_COLUMNS_IN_SELECT: return text("N");
    case SQL_EXPRESSIONS_IN_ORDERBY: return text("Y");
    case SQL_ODBC_INTERFACE_CONFORMANCE: return u32(SQL_OIC_CORE);
    case SQL_SQL_CONFORMANCE: return u32(SQL_SC_SQL92_ENTRY);
    // Zero means that there is no limit or that it is unknown, not that none are allowed.
    case SQL_ACTIVE_STATEMENTS: return u16(0);
    case SQL_MAX_DRIVER_CONNECTIONS: return u16(0);
    case SQL_MAX_CATALOG_NAME_LEN:
    case SQL_MAX_SCHEMA_NAME_LEN:
    case SQL_MAX_TABLE_NAME_LEN:
    case SQL_MAX_COLUMN_NAME_LEN: return u16(128);
    // Announces that a transaction may mix data changes with schema changes.
    case SQL_TXN_CAPABLE: return u16(SQL_TC_ALL);
    case SQL_CURSOR_COMMIT_BEHAVIOR:
    // Tells applications that cursors stay open, at the same position, after a transaction ends.
    case SQL_CURSOR_ROLLBACK_BEHAVIOR: return u16(SQL_CB_PRESERVE);
    case SQL_CONCAT_NULL_BEHAVIOR: return u16(SQL_CB_NULL);
    // Names are compared without regard to case but keep the case they were created with; quoted
    // names follow the same rule.
    case SQL_IDENTIFIER_CASE: return u16(SQL_IC_MIXED);
    case SQL_QUOTED_IDENTIFIER_CASE: return u16(SQL_IC_MIXED);
    // NULL sorts as the lowest value, so first in ascending order.
    case SQL_NULL_COLLATION: return u16(SQL_NC_LOW);
    // Together with the "." separator this gives names of the form database.owner.table.
    case SQL_CATALOG_LOCATION: return u16(SQL_CL_START);
    // SQLGetData may be called for bound columns and in any column order. SQL_GD_BLOCK is left
    // out, so it is not promised for rowsets of more than one row.
    case SQL_GETDATA_EXTENSIONS: return u32(SQL_GD_ANY_COLUMN | SQL_GD_ANY_ORDER | SQL_GD_BOUND);
    case SQL_TXN_ISOLATION_OPTION:
      return u32(SQL_TXN_READ_UNCOMMITTED | SQL_TXN_READ_COMMITTED | SQL_TXN_REPEATABLE_READ | SQL_TXN_SERIALIZABLE);
    // Must agree with the initial transactionIsolation of Connection.
    case SQL_DEFAULT_TXN_ISOLATION: return u32(SQL_TXN_READ_COMMITTED);
    case SQL_SCROLL_OPTIONS: return u32(SQL_SO_FORWARD_ONLY | SQL_SO_STATIC | SQL_SO_KEYSET_DRIVEN | SQL_SO_DYNAMIC);
    case SQL_STATIC_CURSOR_ATTRIBUTES1:
    case SQL_KEYSET_CURSOR_ATTRIBUTES1:
    case SQL_DYNAMIC_CURSOR_ATTRIBUTES1: return u32(kScrollCursor);
    // A forward-only cursor announces only the next row, without absolute or relative moves.
    case SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES1: return u32(SQL_CA1_NEXT);
    case SQL_STATIC_CURSOR_ATTRIBUTES2:
    case SQL_KEYSET_CURSOR_ATTRIBUTES2:
    case SQL_DYNAMIC_CURSOR_ATTRIBUTES2:
    case SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES2: return u32(SQL_CA2_READ_ONLY_CONCURRENCY | SQL_CA2_MAX_ROWS_SELECT);
    case SQL_CURSOR_SENSITIVITY: return u32(SQL_INSENSITIVE);
    case SQL_SCROLL_CONCURRENCY: return u32(SQL_SCCO_READ_ONLY);
    // In this and the next three bitmasks, zero means that nothing of the kind is supported.
    case SQL_BOOKMARK_PERSISTENCE: return u32(0);
    case SQL_POS_OPERATIONS: return u32(0);
    case SQL_STATIC_SENSITIVITY: return u32(0);
    case SQL_LOCK_TYPES: return u32(0);
    case SQL_ASYNC_MODE: return u32(SQL_AM_NONE);
    // An array of parameters yields one row count for the whole array, not one for each set.
    case SQL_PARAM_ARRAY_ROW_COUNTS: return u32(SQL_PARC_NO_BATCH);
    case SQL_PARAM_ARRAY_SELECTS: return u32(SQL_PAS_NO_SELECT);
    case SQL_BATCH_SUPPORT: return u32(SQL_BS_SELECT_EXPLICIT | SQL_BS_ROW_COUNT_EXPLICIT);
    case SQL_BATCH_ROW_COUNT: return u32(SQL_BRC_EXPLICIT);
    case SQL_CATALOG_USAGE: return u32(SQL_CU_DML_STATEMENTS);
    case SQL_SCHEMA_USAGE: return u32(SQL_SU_DML_STATEMENTS);
    default: break;
  }
  // An unlisted type is an error, so an application cannot mistake an untouched buffer for an
  // answer.
  throw DriverError("HY096", "Information type out of range");
}

// The size of the output depends on `function`: a bitmap, an array of 100 flags, or a single flag.
// The caller must supply room for the form it asks for.
SQLRETURN GetFunctions(SQLUSMALLINT function, SQLUSMALLINT* supported) {
  if (supported == nullptr) return SQL_SUCCESS;
  auto has = [](SQLUSMALLINT id) {
    return std::find(std::begin(kFunctions), std::end(kFunctions), id) != std::end(kFunctions);
  };
  // One bit per function: the upper bits of the id pick the 16-bit word, the low four the bit.
  // SQLAllocHandle, id 1001, sets bit 9 of word 62.
  if (function == SQL_API_ODBC3_ALL_FUNCTIONS) {
    std::fill(supported, supported + SQL_API_ODBC3_ALL_FUNCTIONS_SIZE, 0);
    for (SQLUSMALLINT id : kFunctions)
      supported[id >> 4] = static_cast<SQLUSMALLINT>(supported[id >> 4] | (1 << (id & 0xF)));
    return SQL_SUCCESS;
  }
  // The ODBC 2 form has one element per id below 100. Higher ids must be skipped, as they would
  // write past the array.
  if (function == SQL_API_ALL_FUNCTIONS) {
    std::fill(supported, supported + 100, 0);
    for (SQLUSMALLINT id : kFunctions) {
      if (id < 100) supported[id] = SQL_TRUE;
    }
    return SQL_SUCCESS;
  }
  *supported = has(function) ? SQL_TRUE : SQL_FALSE;
  return SQL_SUCCESS;
}

}  // namespace sqlserver
