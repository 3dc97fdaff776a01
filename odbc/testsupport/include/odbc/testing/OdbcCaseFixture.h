// The fixture of the shared cases: each test gets its own ODBC configuration and data source
// (from the driver's DataSourceMaker), an environment and a connection made through the
// library, and frees what it created at the end.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "odbc/testing/DataSource.h"
#include "VoraxOdbc.h"

namespace odbc::testing {

inline constexpr const char* testDsn = "VoraxTest";

// Names the instantiations of the shared cases after their driver.
inline std::string DataSourceName(const ::testing::TestParamInfo<DataSourceMaker>& info) { return info.param.name; }

class OdbcCaseFixture : public ::testing::TestWithParam<DataSourceMaker> {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A statement freed at the end of the test; scrollable (static cursor) unless told otherwise.
  SQLHSTMT NewStatement(bool twoWay = false, bool scrollable = true);
  // Runs SQL that returns no rows (DDL, INSERT ...) on a statement of its own.
  void Run(const std::string& sql);
  std::string Type(ColumnKind kind, int size = 0) const { return source_->TypeName(kind, size); }
  // The text the connection is made with: "DSN=" + name + ";" + the source's parameters.
  std::string ConnectionText() const;

  DataSource* source_ = nullptr;
  SQLHENV environment_ = SQL_NULL_HENV;
  SQLHDBC connection_ = SQL_NULL_HDBC;

 private:
  std::vector<SQLHSTMT> statements_;
};

// The first diagnostic record of a handle: "SQLSTATE: message", or "" when there is none.
std::string Diagnostic(int16_t handleType, SQLHANDLE handle, bool reverse = false);

// Registers a target of exactly the element size (on the heap, so that AddressSanitizer sees a
// write beyond it) for every result column of a statement.
class TargetRow {
 public:
  explicit TargetRow(SQLHSTMT& statement);

  int32_t Int(int column) const;
  int16_t Short(int column) const;
  double Double(int column) const;
  float Float(int column) const;
  std::string Text(int column) const;
  SQL_TIMESTAMP_STRUCT Timestamp(int column) const;
  int32_t Indicator(int column) const { return *indicators_.at(static_cast<std::size_t>(column - 1)); }
  bool IsNull(int column) const { return Indicator(column) == SQL_NULL_DATA; }
  int32_t ElementSize(int column) const { return sizes_.at(static_cast<std::size_t>(column - 1)); }

 private:
  const unsigned char* Bytes(int column) const { return buffers_.at(static_cast<std::size_t>(column - 1)).get(); }

  std::vector<std::unique_ptr<unsigned char[]>> buffers_;
  std::vector<std::unique_ptr<int32_t>> indicators_;
  std::vector<int32_t> sizes_;
};

// Fetches with the given orientation until the library reports something other than 1 and
// gives the integer column's values in the order seen.
std::vector<int32_t> WalkInts(SQLHSTMT& statement, const TargetRow& row, int column, int16_t orientation);

}  // namespace odbc::testing
