#include "sqlserver/testing/OdbcSession.h"

#include <sqlext.h>

#include <stdexcept>

namespace sqlserver::testing {
namespace {

void Check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, std::string_view what) {
  if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) return;
  throw std::runtime_error(std::string(what) + ": " + StateOf(type, handle));
}

// A statement of its own, freed when it goes.
class Statement {
 public:
  explicit Statement(SQLHDBC connection) {
    Check(SQLAllocHandle(SQL_HANDLE_STMT, connection, &handle_), SQL_HANDLE_DBC, connection, "statement");
  }
  ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, handle_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void Run(std::string_view sql) {
    std::string text(sql);
    Check(SQLExecDirect(handle_, reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLINTEGER>(text.size())),
          SQL_HANDLE_STMT, handle_, text);
  }
  SQLHSTMT Handle() const { return handle_; }

 private:
  SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

// A column's whole value, read in pieces.
OdbcValue ReadValue(SQLHSTMT statement, SQLUSMALLINT column) {
  std::string value;
  char piece[512];
  for (;;) {
    SQLLEN indicator = 0;
    const SQLRETURN rc = SQLGetData(statement, column, SQL_C_CHAR, piece, sizeof piece, &indicator);
    if (rc == SQL_NO_DATA) break;
    Check(rc, SQL_HANDLE_STMT, statement, "reading a column");
    if (indicator == SQL_NULL_DATA) return std::nullopt;
    if (rc == SQL_SUCCESS) {
      value.append(piece, static_cast<std::size_t>(indicator));
      break;
    }
    value.append(piece, sizeof piece - 1);  // truncated: the piece is full but for its terminator
  }
  return value;
}

}  // namespace

std::optional<OdbcDiagnostic> FirstDiagnostic(SQLSMALLINT handleType, SQLHANDLE handle) {
  SQLCHAR state[6] = {};
  SQLINTEGER native = 0;
  SQLCHAR message[1024] = {};
  SQLSMALLINT length = 0;
  if (!SQL_SUCCEEDED(SQLGetDiagRec(handleType, handle, 1, state, &native, message, sizeof message, &length))) {
    return std::nullopt;
  }
  return OdbcDiagnostic{reinterpret_cast<char*>(state), native, reinterpret_cast<char*>(message)};
}

std::string StateOf(SQLSMALLINT handleType, SQLHANDLE handle) {
  const auto diagnostic = FirstDiagnostic(handleType, handle);
  return diagnostic ? diagnostic->sqlState + " " + diagnostic->message : "(no diagnostics)";
}

std::string ConnectionItem(std::string_view keyword, std::string_view value) {
  std::string item = std::string(keyword) + "=";
  if (value.find_first_of(";{}") == std::string_view::npos) return item + std::string(value);
  item += '{';
  for (char c : value) {
    item += c;
    if (c == '}') item += '}';
  }
  return item + '}';
}

void Execute(SQLHDBC connection, std::string_view sql) {
  Statement statement(connection);
  statement.Run(sql);
}

std::vector<OdbcRow> Query(SQLHDBC connection, std::string_view sql) {
  Statement statement(connection);
  statement.Run(sql);
  return ReadRows(statement.Handle());
}

std::vector<OdbcRow> ReadRows(SQLHSTMT statement) {
  SQLSMALLINT columns = 0;
  Check(SQLNumResultCols(statement, &columns), SQL_HANDLE_STMT, statement, "result columns");
  std::vector<OdbcRow> rows;
  for (;;) {
    const SQLRETURN rc = SQLFetch(statement);
    if (rc == SQL_NO_DATA) break;
    Check(rc, SQL_HANDLE_STMT, statement, "fetching");
    OdbcRow row;
    for (SQLUSMALLINT column = 1; column <= columns; ++column) row.push_back(ReadValue(statement, column));
    rows.push_back(std::move(row));
  }
  return rows;
}

OdbcSession::OdbcSession(std::string_view connectionText) {
  const std::string dataSource(connectionText.substr(0, connectionText.find(';')));
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment_))) {
    throw std::runtime_error("cannot allocate an ODBC environment");
  }
  try {
    Check(SQLSetEnvAttr(environment_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
          SQL_HANDLE_ENV, environment_, "ODBC version");
    Check(SQLAllocHandle(SQL_HANDLE_DBC, environment_, &connection_), SQL_HANDLE_ENV, environment_, "connection");
    std::string text(connectionText);
    Check(SQLDriverConnect(connection_, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                           static_cast<SQLSMALLINT>(text.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
          SQL_HANDLE_DBC, connection_, "connecting to " + dataSource);
  } catch (...) {
    if (connection_ != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, connection_);
    SQLFreeHandle(SQL_HANDLE_ENV, environment_);
    throw;
  }
}

OdbcSession::~OdbcSession() {
  SQLDisconnect(connection_);
  SQLFreeHandle(SQL_HANDLE_DBC, connection_);
  SQLFreeHandle(SQL_HANDLE_ENV, environment_);
}

}  // namespace sqlserver::testing
