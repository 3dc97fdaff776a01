/*
 * Gives each test its own ODBC surroundings and a few helpers over raw handles. SetUp rebuilds the
 * test's folder, registers a data source, creates two databases and allocates the environment;
 * ConnectAs then opens connections from it and records them. TearDown frees those connections
 * before the environment they belong to. Query and ReadAll turn rows into strings so tests can
 * compare them with literals.
 */
#include "StandInFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "sqlserver/testing/TestDataSource.h"

namespace sqlserver::testing {

namespace fs = std::filesystem;

namespace {

// This process's ini folder, removed when the process ends.
class ProcessIniFolder {
 public:
  // The process id keeps parallel runs apart; clearing the folder first drops entries left by an
  // earlier process that had the same id.
  explicit ProcessIniFolder(const fs::path& work) : folder_(work / ("ini-" + std::to_string(getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    AddDriverEntry(folder_.string());
    setenv("ODBCSYSINI", folder_.c_str(), 1);
    // setenv copies its arguments, so the temporary string may end with the statement.
    setenv("ODBCINI", OdbcIni().c_str(), 1);
    // The drive that bulk-load paths name: P: is the work folder.
    setenv("VORAX_DRIVES", ("P=fixed," + work.string()).c_str(), 1);
  }
  ~ProcessIniFolder() {
    // The error_code overload reports a failed removal instead of throwing, which inside a
    // destructor would terminate the process.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  std::string OdbcIni() const { return (folder_ / "odbc.ini").string(); }

 private:
  fs::path folder_;
};

// A NULL and a stored text "NULL" look the same in the result.
std::vector<std::vector<std::string>> AsTexts(const std::vector<OdbcRow>& rows) {
  std::vector<std::vector<std::string>> texts;
  for (const OdbcRow& row : rows) {
    std::vector<std::string>& text = texts.emplace_back();
    for (const OdbcValue& value : row) text.push_back(value.value_or("NULL"));
  }
  return texts;
}

}  // namespace

void StandInTest::SetUp() {
  static int counter = 0;
  const char* work = std::getenv("VORAX_TEST_WORKDIR");
  // The fatal assertion leaves SetUp here, so no path is built from a null pointer.
  ASSERT_NE(nullptr, work) << "VORAX_TEST_WORKDIR names the test's work folder";
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path folder = fs::path(work) / (std::string(info->test_suite_name()) + "." + info->name());
  fs::remove_all(folder);
  fs::create_directories(folder);
  folder_ = folder.string();
  windowsFolder_ = "P:\\" + folder.filename().string() + "\\";
  dataFolder_ = (folder / "data").string();
  // Constructed by the first SetUp that gets here and shared by later tests; it has to come before
  // the first ODBC call, since the environment variables it sets are read once.
  static ProcessIniFolder ini(work);
  dsn_ = "StandIn_" + std::to_string(++counter);
  AppendDataSource(ini.OdbcIni(), {dsn_, dataFolder_, "", {{"sa", "Titok-1", {}}, {"reader", "olvaso", {"secretdb"}}}});
  CreateDatabase(dataFolder_, "shop");
  CreateDatabase(dataFolder_, "secretdb");
  ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_)));
  // The version must be set before a connection handle can be allocated from the environment.
  ASSERT_TRUE(SQL_SUCCEEDED(SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)));
}

void StandInTest::TearDown() {
  for (SQLHDBC c : connections_) {
    // Disconnecting also frees statements that a failed assertion left open; a connection must be
    // disconnected before its handle is freed.
    SQLDisconnect(c);
    SQLFreeHandle(SQL_HANDLE_DBC, c);
  }
  if (env_ != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, env_);
}

SQLHDBC StandInTest::ConnectAs(const std::string& user, const std::string& password, SQLRETURN* result,
                               const std::string& extra) {
  SQLHDBC dbc = SQL_NULL_HDBC;
  EXPECT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc)));
  // Recorded before connecting, so the handle of a refused login is freed too.
  connections_.push_back(dbc);
  std::string text = "DSN=" + dsn_ + ";UID=" + user + ";PWD=" + password + (extra.empty() ? "" : ";" + extra);
  SQLCHAR out[1024];
  SQLSMALLINT outLength = 0;
  SQLRETURN rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, out, sizeof out,
                                  &outLength, SQL_DRIVER_NOPROMPT);
  // A caller that passes `result` judges the outcome itself; otherwise a failed connection fails
  // the test.
  if (result != nullptr)
    *result = rc;
  else
    EXPECT_TRUE(SQL_SUCCEEDED(rc)) << StateOf(SQL_HANDLE_DBC, dbc);
  return dbc;
}

SQLHDBC StandInTest::Connect(const std::string& extra, SQLRETURN* result) {
  return ConnectAs("sa", "Titok-1", result, extra);
}

SQLHSTMT StandInTest::NewStatement(SQLHDBC connection) {
  SQLHSTMT statement = SQL_NULL_HSTMT;
  EXPECT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement)));
  return statement;
}

SQLRETURN StandInTest::Run(SQLHDBC connection, const std::string& sql) {
  SQLHSTMT statement = NewStatement(connection);
  SQLRETURN rc = SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
  // SQL_NO_DATA is accepted because a change that touches no row returns it.
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) ADD_FAILURE() << sql << ": " << StateOf(SQL_HANDLE_STMT, statement);
  SQLFreeHandle(SQL_HANDLE_STMT, statement);
  return rc;
}

std::vector<std::vector<std::string>> StandInTest::ReadAll(SQLHSTMT statement) { return AsTexts(ReadRows(statement)); }

std::vector<std::vector<std::string>> StandInTest::Query(SQLHDBC connection, const std::string& sql) {
  // The qualified name reaches the free function; a plain Query would find this member.
  return AsTexts(sqlserver::testing::Query(connection, sql));
}

std::string StandInTest::CurrentCatalog(SQLHDBC connection) {
  char name[256] = {};
  SQLINTEGER length = 0;
  EXPECT_TRUE(SQL_SUCCEEDED(SQLGetConnectAttr(connection, SQL_ATTR_CURRENT_CATALOG, name, sizeof name, &length)));
  return name;
}

}  // namespace sqlserver::testing
