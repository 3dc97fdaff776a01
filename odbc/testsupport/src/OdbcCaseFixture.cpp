/*
 * Runs each shared test against one data source that lives as long as the process, with a fresh
 * environment and connection per test. SetUp clears the spy, drops old data, connects and then
 * runs the emptying SQL; TearDown undoes this from the statements outwards. Tests take statements
 * from NewStatement, bind all result columns through a TargetRow, fetch, and read the values back
 * from its buffers. Diagnostic supplies the text for failed expectations.
 */
#include "odbc/testing/OdbcCaseFixture.h"

#include <cstring>
#include <map>

#include "odbc/testing/OdbcSpy.h"
#include "odbc/testing/WorkFolder.h"

namespace odbc::testing {

namespace {

// Makes the source for a maker's name at the first request and hands out the same object
// afterwards, so a server behind it starts once and the ini files are written once.
DataSource& ProcessDataSource(const DataSourceMaker& maker) {
  static std::map<std::string, std::unique_ptr<DataSource>> sources;
  auto& source = sources[maker.name];
  if (!source) {
    auto made = maker.make();
    InstallOdbcConfiguration(made->Configure(testDsn));
    // Stored only after Configure and the installation have succeeded. If either throws, the map
    // entry stays null and the next test tries again instead of using a half-made source.
    source = std::move(made);
  }
  return *source;
}

}  // namespace

void OdbcCaseFixture::SetUp() {
  // Comes first so that a fault left armed by an earlier test cannot hit the calls below.
  spy::Reset();
  source_ = &ProcessDataSource(GetParam());
  source_->ForgetData();
  ASSERT_EQ(VORAXCreateEnvironment(&environment_), VORAX_SUCCESS);
  ASSERT_EQ(VORAXCreateConnection(&environment_, &connection_), VORAX_SUCCESS);
  const std::string text = ConnectionText();
  std::vector<char> buffer(text.begin(), text.end());
  // The zero padding ends the text and makes room up to 1024 bytes; length then passes that whole
  // size, not the length of the text. A connection text must stay below 1024 characters, or resize
  // would cut it and leave no terminator.
  buffer.resize(1024, '\0');
  int16_t length = static_cast<int16_t>(buffer.size());
  const ResultCode connected = VORAXConnect(&connection_, buffer.data(), &length, nullptr);
  ASSERT_TRUE(connected == VORAX_SUCCESS || connected == VORAX_SUCCESS_WITH_INFO)
      << connected << " " << Diagnostic(SQL_HANDLE_DBC, connection_);
  for (const std::string& sql : source_->EmptyingStatements()) Run(sql);
}

std::string OdbcCaseFixture::ConnectionText() const {
  return std::string("DSN=") + testDsn + ";" + source_->ConnectionParameters();
}

void OdbcCaseFixture::TearDown() {
  // ODBC wants handles freed from the inside out: statements, then the connection once it is
  // disconnected, then the environment. The null checks below cover a SetUp that stopped early at
  // a failed assertion.
  for (SQLHSTMT statement : statements_) VORAXFreeStatement(statement);
  if (connection_) {
    VORAXDisconnect(connection_);
    VORAXFreeConnection(connection_);
  }
  if (environment_) VORAXFreeEnvironment(environment_);
}

SQLHSTMT OdbcCaseFixture::NewStatement(bool twoWay, bool scrollable) {
  SQLHSTMT statement = SQL_NULL_HSTMT;
  const ResultCode created = VORAXCreateStatement(&connection_, &statement, twoWay ? 1 : 0);
  EXPECT_EQ(created, VORAX_SUCCESS) << Diagnostic(SQL_HANDLE_DBC, connection_);
  statements_.push_back(statement);
  if (scrollable) {
    EXPECT_EQ(VORAXSetStatementParameters(&statement, SQL_ATTR_CURSOR_TYPE,
                                          reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC), 0),
              VORAX_SUCCESS)
        << Diagnostic(SQL_HANDLE_STMT, statement);
  }
  return statement;
}

void OdbcCaseFixture::Run(const std::string& sql) {
  SQLHSTMT statement = SQL_NULL_HSTMT;
  ASSERT_EQ(VORAXCreateStatement(&connection_, &statement, 0), VORAX_SUCCESS);
  const ResultCode result = VORAXExecDirect(&statement, sql.c_str());
  // For SQL without a result set this code is the success case; a plain VORAX_SUCCESS would fail
  // the expectation.
  EXPECT_EQ(result, VORAX_ERR_NO_RESULT_COLUMNS) << sql << "\n" << Diagnostic(SQL_HANDLE_STMT, statement);
  VORAXFreeStatement(statement);
}

std::string Diagnostic(int16_t handleType, SQLHANDLE handle, bool reverse) {
  // Five characters of SQLSTATE and the terminator.
  char state[6] = {};
  char message[1024] = {};
  int32_t native = 0;
  int16_t length = 0;
  const ResultCode read =
      reverse ? VORAXGetDiag2Rec(handleType, &handle, 1, state, &native, message, sizeof message, &length)
              : VORAXGetDiagRec(handleType, &handle, 1, state, &native, message, sizeof message, &length);
  if (read != VORAX_SUCCESS && read != VORAX_SUCCESS_WITH_INFO) return "";
  return std::string(state) + ": " + message;
}

TargetRow::TargetRow(SQLHSTMT& statement) {
  int16_t count = 0;
  EXPECT_EQ(VORAXNumResultCols(&statement, &count), VORAX_SUCCESS);
  for (int16_t column = 1; column <= count; ++column) {
    char name[256];
    int16_t nameLength = 0, sqlType = 0, digits = 0, nullable = 0;
    int32_t size = 0;
    EXPECT_EQ(VORAXDescribeCol(&statement, column, name, sizeof name, &nameLength, &sqlType, &size, &digits, &nullable),
              VORAX_SUCCESS);
    // Stays in force for every SQL type without a case below, so such columns arrive as text.
    int16_t cType = SQL_C_CHAR;
    switch (sqlType) {
      case SQL_INTEGER: cType = SQL_C_LONG; break;
      case SQL_SMALLINT: cType = SQL_C_SHORT; break;
      case SQL_FLOAT:
      case SQL_DOUBLE: cType = SQL_C_DOUBLE; break;
      case SQL_REAL: cType = SQL_C_FLOAT; break;
      case SQL_TYPE_DATE: cType = SQL_C_TYPE_DATE; break;
      case SQL_TYPE_TIME: cType = SQL_C_TYPE_TIME; break;
      case SQL_TYPE_TIMESTAMP: cType = SQL_C_TYPE_TIMESTAMP; break;
      case SQL_GUID: cType = SQL_C_GUID; break;
      case SQL_BINARY:
      case SQL_VARBINARY: cType = SQL_C_BINARY; break;
      default: break;
    }
    // The vectors may reallocate while they grow, but that moves only the owning pointers; the
    // bound heap blocks keep their addresses. The row must therefore outlive every fetch on the
    // statement.
    buffers_.push_back(std::make_unique<unsigned char[]>(static_cast<std::size_t>(size)));
    indicators_.push_back(std::make_unique<int32_t>(0));
    sizes_.push_back(size);
    EXPECT_EQ(VORAXBindCol(&statement, column, cType, buffers_.back().get(), size, indicators_.back().get()),
              VORAX_SUCCESS)
        << "column " << column << " of SQL type " << sqlType;
  }
}

int32_t TargetRow::Int(int column) const {
  int32_t value;
  // Copied rather than cast, since the buffer is an array of bytes and not an int32_t object; the
  // other getters do the same.
  std::memcpy(&value, Bytes(column), sizeof value);
  return value;
}

int16_t TargetRow::Short(int column) const {
  int16_t value;
  std::memcpy(&value, Bytes(column), sizeof value);
  return value;
}

double TargetRow::Double(int column) const {
  double value;
  std::memcpy(&value, Bytes(column), sizeof value);
  return value;
}

float TargetRow::Float(int column) const {
  float value;
  std::memcpy(&value, Bytes(column), sizeof value);
  return value;
}

std::string TargetRow::Text(int column) const {
  const auto* bytes = reinterpret_cast<const char*>(Bytes(column));
  // The search for the terminator stops at the element size, so a value that fills its buffer
  // without one is not read past the end.
  return std::string(bytes, strnlen(bytes, static_cast<std::size_t>(ElementSize(column))));
}

SQL_TIMESTAMP_STRUCT TargetRow::Timestamp(int column) const {
  SQL_TIMESTAMP_STRUCT value;
  std::memcpy(&value, Bytes(column), sizeof value);
  return value;
}

std::vector<int32_t> WalkInts(SQLHSTMT& statement, const TargetRow& row, int column, int16_t orientation) {
  std::vector<int32_t> seen;
  while (VORAXFetch(&statement, orientation, 0) == VORAX_SUCCESS) {
    seen.push_back(row.Int(column));
    // Stops a cursor that never reports its end: the loop leaves once 100001 values are collected.
    if (seen.size() > 100000) break;
  }
  return seen;
}

}  // namespace odbc::testing
