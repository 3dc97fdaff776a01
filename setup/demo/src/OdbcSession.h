// A plain ODBC connection for the demo tool: runs statements and reads whole results as text,
// so that the demo can set up and show the stand-in's databases without the program's own
// data layer.
#pragma once

#include <sql.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorax::setup::demo {

// A value as the driver gives it in text form (Windows-1250 bytes); none for NULL.
using OdbcValue = std::optional<std::string>;
using OdbcRow = std::vector<OdbcValue>;

class OdbcSession {
 public:
  // Connects to the data source with the login, in the given database (empty: its default).
  // Throws std::runtime_error with the driver's SQLSTATE and message.
  OdbcSession(std::string_view dataSource, std::string_view user, std::string_view password, std::string_view database);
  ~OdbcSession();
  OdbcSession(const OdbcSession&) = delete;
  OdbcSession& operator=(const OdbcSession&) = delete;

  // Runs one batch; any result it has is dropped.
  void Execute(std::string_view sql);
  // Runs one statement and returns every row of its result.
  std::vector<OdbcRow> Query(std::string_view sql);

 private:
  SQLHENV environment_ = SQL_NULL_HENV;
  SQLHDBC connection_ = SQL_NULL_HDBC;
};

// One item of a connection string: values holding ";", "{" or "}" go in braces with every
// "}" doubled, so that no value can end its item and add a keyword of its own.
std::string ConnectionItem(std::string_view keyword, std::string_view value);

// A bracketed SQL Server name with every "]" doubled.
std::string QuotedName(std::string_view name);

}  // namespace vorax::setup::demo
