// A plain ODBC connection through the driver manager, beside the system's own library: tools,
// benchmarks and tests fill and look at data sources with it (the stand-in's or another
// driver's). Every failure throws std::runtime_error with the driver's first diagnostic record.
#pragma once

#include <sql.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sqlserver::testing {

// A value as the driver gives it in text form; none for NULL.
using OdbcValue = std::optional<std::string>;
using OdbcRow = std::vector<OdbcValue>;

struct OdbcDiagnostic {
  std::string sqlState;
  SQLINTEGER nativeError = 0;
  std::string message;
};
// The first diagnostic record of a handle; none when it has none.
std::optional<OdbcDiagnostic> FirstDiagnostic(SQLSMALLINT handleType, SQLHANDLE handle);
// The same as "SQLSTATE message", or "(no diagnostics)".
std::string StateOf(SQLSMALLINT handleType, SQLHANDLE handle);

// One item of a connection string: values holding ";", "{" or "}" go in braces with every
// "}" doubled, so that no value can end its item and add a keyword of its own.
std::string ConnectionItem(std::string_view keyword, std::string_view value);

// Runs one batch on a statement of its own; any result it has is dropped.
void Execute(SQLHDBC connection, std::string_view sql);
// Runs one statement and returns every row of its result, each value read whole.
std::vector<OdbcRow> Query(SQLHDBC connection, std::string_view sql);
// Every row that an executed statement has left to fetch.
std::vector<OdbcRow> ReadRows(SQLHSTMT statement);

class OdbcSession {
 public:
  // Connects with the whole connection text ("DSN=...;UID=...;"); a failure names only the data
  // source, since the text may hold a password.
  explicit OdbcSession(std::string_view connectionText);
  ~OdbcSession();
  OdbcSession(const OdbcSession&) = delete;
  OdbcSession& operator=(const OdbcSession&) = delete;

  SQLHDBC Handle() const { return connection_; }
  void Execute(std::string_view sql) { ::sqlserver::testing::Execute(connection_, sql); }
  std::vector<OdbcRow> Query(std::string_view sql) { return ::sqlserver::testing::Query(connection_, sql); }

 private:
  SQLHENV environment_ = SQL_NULL_HENV;
  SQLHDBC connection_ = SQL_NULL_HDBC;
};

}  // namespace sqlserver::testing
