// Diagnostic records of a handle and the exception that carries one to the entry point.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace sqlserver {

struct DiagRecord {
  std::string sqlState;  // five characters
  SQLINTEGER nativeError = 0;
  std::string message;  // with its "[vendor][component]" prefix
  SQLLEN rowNumber = SQL_NO_ROW_NUMBER;
  SQLINTEGER columnNumber = SQL_NO_COLUMN_NUMBER;
};

// A failure that ends an ODBC call with SQL_ERROR and one diagnostic record.
class SqlError : public std::runtime_error {
 public:
  SqlError(std::string sqlState, SQLINTEGER nativeError, std::string message)
      : std::runtime_error(message), record_{std::move(sqlState), nativeError, std::move(message)} {}
  explicit SqlError(DiagRecord record) : std::runtime_error(record.message), record_(std::move(record)) {}
  const DiagRecord& Record() const { return record_; }

 private:
  DiagRecord record_;
};

// Messages that the server itself reports, and those of the driver layer.
std::string ServerMessage(const std::string& text);
std::string DriverMessage(const std::string& text);
SqlError ServerError(const std::string& sqlState, SQLINTEGER nativeError, const std::string& text);
SqlError DriverError(const std::string& sqlState, const std::string& text);

class Diagnostics {
 public:
  void Clear() {
    records_.clear();
    returnCode_ = SQL_SUCCESS;
  }
  void Add(DiagRecord record) { records_.push_back(std::move(record)); }
  void AddWarning(const std::string& sqlState, SQLINTEGER nativeError, const std::string& message) {
    records_.push_back(DiagRecord{sqlState, nativeError, message});
  }
  const std::vector<DiagRecord>& Records() const { return records_; }
  bool HasRecords() const { return !records_.empty(); }
  void SetReturnCode(SQLRETURN rc) { returnCode_ = rc; }
  SQLRETURN ReturnCode() const { return returnCode_; }
  // SQL_SUCCESS_WITH_INFO when warnings were added during the call, else SQL_SUCCESS.
  SQLRETURN Success() const { return records_.empty() ? SQL_SUCCESS : SQL_SUCCESS_WITH_INFO; }

 private:
  std::vector<DiagRecord> records_;
  SQLRETURN returnCode_ = SQL_SUCCESS;
};

}  // namespace sqlserver
