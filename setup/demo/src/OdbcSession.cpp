/*
 * Wraps the ODBC C interface so that callers see rows of optional strings and exceptions. A
 * session owns the environment and connection handles for its whole life, and each Execute or
 * Query makes a short-lived Statement on that connection. Return codes pass through Check, which
 * turns a failure into a runtime_error carrying the first diagnostic record. Values are fetched as
 * character data whatever the column type, and an empty optional stands for NULL.
 */
#include "OdbcSession.h"

#include <sqlext.h>

#include <stdexcept>

namespace vorax::setup::demo {
namespace {

// The first diagnostic record of a handle as "SQLSTATE: message".
std::string Diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
  // An SQLSTATE has five characters, and the sixth byte holds the terminator. A message too long
  // for its buffer is cut short but still counts as success here.
  SQLCHAR state[6] = {};
  SQLCHAR message[1024] = {};
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length))) {
    return "no diagnostics";
  }
  return std::string(reinterpret_cast<const char*>(state)) + ": " + reinterpret_cast<const char*>(message);
}

void Check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, std::string_view what) {
  // SQL_NO_DATA is not a failure: an UPDATE or DELETE that matches no row may return it.
  if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) return;
  throw std::runtime_error(std::string(what) + ": " + Diagnostics(type, handle));
}

class Statement {
 public:
  explicit Statement(SQLHDBC connection) {
    // If the allocation fails there is no statement to ask, so the diagnostics come from the
    // connection.
    Check(SQLAllocHandle(SQL_HANDLE_STMT, connection, &handle_), SQL_HANDLE_DBC, connection, "statement");
  }
  ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, handle_); }
  // Each object owns its handle; a copy would free it a second time.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void Run(std::string_view sql) {
    // ODBC wants a non-const pointer, hence the copy. It also serves as the error text, so a
    // failing statement is quoted in the exception.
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
    // Each call continues where the last one stopped. A value of 1200 characters arrives as 511,
    // 511 and 178, as every piece gives one byte to its terminator.
    const SQLRETURN rc = SQLGetData(statement, column, SQL_C_CHAR, piece, sizeof piece, &indicator);
    if (rc == SQL_NO_DATA) break;
    Check(rc, SQL_HANDLE_STMT, statement, "reading a column");
    // Must be tested before the indicator is used as a length, because the NULL marker is
    // negative.
    if (indicator == SQL_NULL_DATA) return std::nullopt;
    // Plain success marks the last piece, and the indicator is then its length. Success with info
    // means there is more to read.
    if (rc == SQL_SUCCESS) {
      value.append(piece, static_cast<std::size_t>(indicator));
      break;
    }
    value.append(piece, sizeof piece - 1);  // truncated: the piece is full but for its terminator
  }
  return value;
}

}  // namespace

std::string ConnectionItem(std::string_view keyword, std::string_view value) {
  std::string item = std::string(keyword) + "=";
  // Only values with a semicolon or brace need wrapping: a;b}c becomes {a;b}}c}, while a plain
  // name stays as it is.
  if (value.find_first_of(";{}") == std::string_view::npos) return item + std::string(value);
  item += '{';
  for (char c : value) {
    item += c;
    if (c == '}') item += '}';
  }
  return item + '}';
}

std::string QuotedName(std::string_view name) {
  std::string quoted = "[";
  for (char c : name) {
    quoted += c;
    if (c == ']') quoted += ']';
  }
  return quoted + "]";
}

OdbcSession::OdbcSession(std::string_view dataSource, std::string_view user, std::string_view password,
                         std::string_view database) {
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment_))) {
    throw std::runtime_error("cannot allocate an ODBC environment");
  }
  // The destructor does not run when a constructor throws, so the handles obtained so far are
  // freed here, the connection before its environment.
  try {
    // The version has to be declared before a connection can be allocated from the environment.
    Check(SQLSetEnvAttr(environment_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
          SQL_HANDLE_ENV, environment_, "ODBC version");
    Check(SQLAllocHandle(SQL_HANDLE_DBC, environment_, &connection_), SQL_HANDLE_ENV, environment_, "connection");
    std::string text =
        ConnectionItem("DSN", dataSource) + ";" + ConnectionItem("UID", user) + ";" + ConnectionItem("PWD", password);
    if (!database.empty()) text += ";" + ConnectionItem("DATABASE", database);
    // NOPROMPT makes an incomplete or refused login fail with an error instead of opening a
    // dialog.
    Check(SQLDriverConnect(connection_, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                           static_cast<SQLSMALLINT>(text.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
          SQL_HANDLE_DBC, connection_, "connecting to " + std::string(dataSource));
  } catch (...) {
    if (connection_ != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, connection_);
    SQLFreeHandle(SQL_HANDLE_ENV, environment_);
    throw;
  }
}

OdbcSession::~OdbcSession() {
  // ODBC requires this order: disconnect, free the connection, then free the environment it
  // belongs to.
  SQLDisconnect(connection_);
  SQLFreeHandle(SQL_HANDLE_DBC, connection_);
  SQLFreeHandle(SQL_HANDLE_ENV, environment_);
}

void OdbcSession::Execute(std::string_view sql) {
  Statement statement(connection_);
  statement.Run(sql);
}

std::vector<OdbcRow> OdbcSession::Query(std::string_view sql) {
  Statement statement(connection_);
  statement.Run(sql);
  SQLSMALLINT columns = 0;
  Check(SQLNumResultCols(statement.Handle(), &columns), SQL_HANDLE_STMT, statement.Handle(), "result columns");
  std::vector<OdbcRow> rows;
  for (;;) {
    const SQLRETURN rc = SQLFetch(statement.Handle());
    // The end of the rows is handled before Check, which would let SQL_NO_DATA pass and keep the
    // loop going.
    if (rc == SQL_NO_DATA) break;
    Check(rc, SQL_HANDLE_STMT, statement.Handle(), "fetching");
    OdbcRow row;
    // ODBC numbers columns from 1, and they are read in ascending order because many drivers do
    // not allow going back.
    for (SQLUSMALLINT column = 1; column <= columns; ++column) row.push_back(ReadValue(statement.Handle(), column));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace vorax::setup::demo
