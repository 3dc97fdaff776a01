#include "BenchSupport.h"

#include <malloc.h>

#include <fstream>
#include <stdexcept>

namespace bench {

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

PlainConnection::PlainConnection(const std::string& connectionText) {
  SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment_);
  SQLSetEnvAttr(environment_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLAllocHandle(SQL_HANDLE_DBC, environment_, &connection_);
  std::string text = connectionText;
  const SQLRETURN rc = SQLDriverConnect(connection_, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr,
                                        0, nullptr, SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(rc)) {
    SQLFreeHandle(SQL_HANDLE_DBC, connection_);
    SQLFreeHandle(SQL_HANDLE_ENV, environment_);
    // The text may hold a password: name only its data source.
    Check(false, "cannot connect to " + connectionText.substr(0, connectionText.find(';')));
  }
}

PlainConnection::~PlainConnection() {
  SQLDisconnect(connection_);
  SQLFreeHandle(SQL_HANDLE_DBC, connection_);
  SQLFreeHandle(SQL_HANDLE_ENV, environment_);
}

void PlainConnection::Run(const std::string& sql) {
  SQLHSTMT statement = SQL_NULL_HSTMT;
  SQLAllocHandle(SQL_HANDLE_STMT, connection_, &statement);
  const SQLRETURN rc = SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS);
  SQLFreeHandle(SQL_HANDLE_STMT, statement);
  Check(SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA, "failed: " + sql);
}

namespace {
// A value of /proc/self/status in kB.
double StatusValue(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(key)) return std::stod(line.substr(key.size()));
  }
  return 0;
}
}  // namespace

MemoryGrowth::MemoryGrowth() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  start_ = StatusValue("VmRSS:");
}

double MemoryGrowth::Megabytes() const { return (StatusValue("VmHWM:") - start_) / 1024.0; }

}  // namespace bench
